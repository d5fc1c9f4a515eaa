import QtQuick 2.15
import QtQuick.Controls 2.15
import QtQuick.Layouts 1.15
import Colors 1.0
import Fonts 1.0
import Elements 1.0

// The window's header: the emblem and the program's name.
Pane {
    id: root

    verticalPadding: 8
    horizontalPadding: 22
    background: null

    Behavior on opacity {
        NumberAnimation { duration: 200 }
    }

    RowLayout {
        anchors.fill: parent

        Icon {
            objectName: "applicationHeaderTitle"
            spacing: 21
            icon.source: "qrc:/images/logo.svg"
            icon.width: 29
            icon.height: 32
            icon.color: PaletteActive.mid
            palette.buttonText: PaletteActive.mid
            text: qsTr("VLY WALLET")
            font: FontsStyle.h2
        }

        HorizontalSpacer {}
    }
}

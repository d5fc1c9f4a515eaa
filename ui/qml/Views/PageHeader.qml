import QtQuick 2.15
import QtQuick.Controls 2.15
import QtQuick.Layouts 1.15
import Fonts 1.0
import Components 1.0

// A page's title with the back button before it.
Pane {
    id: root

    /// The title.
    property string text: qsTr("Generic page name")

    /// The back button was pressed.
    signal back()

    horizontalPadding: 16
    verticalPadding: 0
    bottomPadding: 32
    background: null

    RowLayout {
        anchors.fill: parent
        spacing: 16

        IconButton {
            objectName: "backButton"
            Layout.preferredWidth: 40
            Layout.preferredHeight: 40
            icon.source: "qrc:/images/icons/back.svg"
            icon.width: 20
            icon.height: 20
            onClicked: root.back()
        }

        Label {
            objectName: "pageTitle"
            Layout.fillWidth: true
            text: root.text
            font: FontsStyle.h3
            elide: Text.ElideRight
        }
    }
}

import QtQuick 2.15
import QtQuick.Controls 2.15
import QtQuick.Controls.impl 2.15
import QtQuick.Layouts 1.15
import Colors 1.0
import Fonts 1.0

// The welcome page's large title: emblem with word mark, then the name beside the coin.
Pane {
    padding: 40
    background: null

    ColumnLayout {
        anchors.fill: parent
        spacing: 16

        ColorImage {
            objectName: "welcomeLogo"
            Layout.preferredWidth: 236
            Layout.preferredHeight: 40
            Layout.alignment: Qt.AlignLeft | Qt.AlignVCenter
            sourceSize.width: 236
            sourceSize.height: 40
            source: "qrc:/images/logo_with_label.svg"
            color: PaletteActive.windowText
        }

        RowLayout {
            Label {
                objectName: "welcomeTitle"
                Layout.fillWidth: true
                text: qsTr("VLY WALLET")
                font: FontsStyle.hero
            }

            Image {
                objectName: "welcomeCoin"
                Layout.preferredWidth: 96
                Layout.preferredHeight: 96
                sourceSize.width: 96
                sourceSize.height: 96
                fillMode: Image.PreserveAspectFit
                source: "qrc:/images/coin.png"
            }
        }
    }
}

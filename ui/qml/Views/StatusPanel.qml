import QtQuick 2.15
import QtQuick.Controls 2.15
import QtQuick.Layouts 1.15
import Colors 1.0
import Fonts 1.0
import VlyWallet.ViewModel 1.0

// The server connection, chain tip and balance beside the open wallet's pages.
GroupBox {
    id: root

    /// "Disconnect" was pressed; the application quits right after.
    signal disconnect()

    padding: 16

    StatusViewModel {
        id: statusViewModel
        status: stateMonitoring ? stateMonitoring.electrumStatus : ""
        currentBlock: stateMonitoring ? stateMonitoring.currentBlock : 0
        balance: stateMonitoring ? stateMonitoring.balanceStatus : 0
    }

    function dotColor(status) {
        switch (status) {
        case "Reconnect":
            return AdditionalColors.yellow
        case "Disconnected":
            return AdditionalColors.red
        default:
            // "Connected" and the synchronisation texts alike.
            return AdditionalColors.green
        }
    }

    ColumnLayout {
        anchors.fill: parent
        spacing: 16

        RowLayout {
            Layout.fillWidth: true
            spacing: 8

            Label {
                text: qsTr("Multichain:")
                color: PaletteActive.text
            }
            Label {
                objectName: "statusText"
                Layout.fillWidth: true
                horizontalAlignment: Text.AlignRight
                elide: Text.ElideRight
                text: statusViewModel.status
            }
            Rectangle {
                objectName: "statusDot"
                Layout.preferredWidth: 12
                Layout.preferredHeight: 12
                radius: 4
                color: root.dotColor(statusViewModel.status)
            }
        }

        RowLayout {
            Layout.fillWidth: true

            Label {
                text: qsTr("Block:")
                color: PaletteActive.text
            }
            Label {
                objectName: "blockText"
                Layout.fillWidth: true
                horizontalAlignment: Text.AlignRight
                text: statusViewModel.currentBlock
            }
        }

        RowLayout {
            Layout.fillWidth: true

            Label {
                text: qsTr("Balance:")
                color: PaletteActive.text
            }
            Label {
                objectName: "balanceText"
                Layout.fillWidth: true
                horizontalAlignment: Text.AlignRight
                elide: Text.ElideRight
                font: FontsStyle.bodyBold
                text: statusViewModel.balance
            }
        }

        RowLayout {
            Layout.fillWidth: true

            Label {
                text: qsTr("Connections:")
                color: PaletteActive.text
            }
            Label {
                objectName: "connectionsText"
                Layout.fillWidth: true
                horizontalAlignment: Text.AlignRight
                text: statusViewModel.connectionsCount
            }
        }

        Button {
            objectName: "disconnectButton"
            Layout.fillWidth: true
            padding: 16
            text: qsTr("Disconnect")
            icon.source: "qrc:/images/icons/disconnect.svg"
            icon.width: 21
            icon.height: 20
            palette.button: PaletteActive.base
            onClicked: {
                root.disconnect()
                Qt.callLater(Qt.quit)
            }
        }
    }
}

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
            // A socket error ("socket error  ConnectionRefusedError") stays while the server is
            // out of reach.
            if (status.startsWith("socket error"))
                return AdditionalColors.red
            // "Connected" and the synchronisation texts alike.
            return AdditionalColors.green
        }
    }

    ColumnLayout {
        anchors.fill: parent
        spacing: 16

        GridLayout {
            id: statusRow
            Layout.fillWidth: true
            columns: 3
            columnSpacing: 8
            rowSpacing: 4

            Label {
                id: statusLabel
                objectName: "statusLabel"
                Layout.row: 0
                Layout.column: 0
                text: qsTr("Multichain:")
                color: PaletteActive.text
            }
            Label {
                id: statusText
                objectName: "statusText"
                // A text too long for the row (a socket error names its cause) gets a line of
                // its own below rather than being cut off.
                readonly property bool fitsBeside: implicitWidth <= statusRow.width - statusLabel.implicitWidth
                                                   - statusDot.Layout.preferredWidth - 2 * statusRow.columnSpacing
                Layout.row: fitsBeside ? 0 : 1
                Layout.column: fitsBeside ? 1 : 0
                Layout.columnSpan: fitsBeside ? 1 : 3
                Layout.fillWidth: true
                horizontalAlignment: Text.AlignRight
                wrapMode: Text.Wrap
                text: statusViewModel.status
            }
            Item {
                // Keeps the dot at the right while the text sits below.
                Layout.row: 0
                Layout.column: 1
                Layout.fillWidth: true
                visible: !statusText.fitsBeside
            }
            Rectangle {
                id: statusDot
                objectName: "statusDot"
                Layout.row: 0
                Layout.column: 2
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
                text: statusViewModel.amountText(statusViewModel.balance)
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

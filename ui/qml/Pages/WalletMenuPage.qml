import QtQuick 2.15
import QtQuick.Controls 2.15
import QtQuick.Controls.impl 2.15
import QtQuick.Layouts 1.15
import Colors 1.0
import Fonts 1.0
import VlyWallet.ViewModel 1.0

// The open wallet's menu: one entry per page.
BasePage {
    id: page
    objectName: "walletMenuPage"

    horizontalPadding: 88

    SignalViewModel {
        id: signalViewModel
    }

    header: Pane {
        id: headerPane
        horizontalPadding: 16
        verticalPadding: 0
        bottomPadding: 32
        background: null

        RowLayout {
            anchors.fill: parent
            spacing: 16

            Rectangle {
                id: ring
                Layout.preferredWidth: 17
                Layout.preferredHeight: 17
                radius: 8.5
                color: "transparent"
                border.width: 4
                border.color: PaletteActive.base

                // Runs down from the ring beside the menu entries.
                Rectangle {
                    x: (ring.width - width) / 2
                    y: ring.height
                    width: 1
                    height: headerPane.height - headerPane.topPadding - ring.y - ring.height + menu.height
                    color: PaletteActive.base
                }
            }

            Label {
                objectName: "pageTitle"
                Layout.fillWidth: true
                text: qsTr("WALLET")
                font: FontsStyle.h3
            }
        }
    }

    component MenuButton: AbstractButton {
        id: button

        /// The page this entry opens.
        property string page

        implicitWidth: implicitContentWidth + leftPadding + rightPadding
        implicitHeight: implicitContentHeight + topPadding + bottomPadding
        padding: 0
        spacing: 16
        icon.width: 32
        icon.height: 32
        icon.color: PaletteActive.mid
        font: FontsStyle.h2

        contentItem: IconLabel {
            spacing: button.spacing
            icon: button.icon
            text: button.text
            font: button.font
            alignment: Qt.AlignLeft | Qt.AlignVCenter
            color: button.pressed ? Qt.darker(PaletteActive.windowText, 1.3) : PaletteActive.windowText
        }
        background: null

        onClicked: signalViewModel.pushToStack(button.page)
    }

    Column {
        id: menu
        spacing: 40

        MenuButton {
            objectName: "transactionsMenuButton"
            text: qsTr("Transactions")
            icon.source: "qrc:/images/icons/transactions.svg"
            page: "qrc:/qml/Pages/TransactionsPage.qml"
        }
        MenuButton {
            objectName: "assetsMenuButton"
            text: qsTr("Assets")
            icon.source: "qrc:/images/icons/assets.svg"
            page: "qrc:/qml/Pages/AssetsPage.qml"
        }
        MenuButton {
            objectName: "sendMenuButton"
            text: qsTr("Send coins / Assets")
            icon.source: "qrc:/images/icons/send_coins.svg"
            page: "qrc:/qml/Pages/SendPage.qml"
        }
        MenuButton {
            objectName: "receiveMenuButton"
            text: qsTr("Receive coins / Assets")
            icon.source: "qrc:/images/icons/receive_coins.svg"
            page: "qrc:/qml/Pages/ReceivePage.qml"
        }
        MenuButton {
            objectName: "exportPrivateKeyMenuButton"
            text: qsTr("Export private key")
            icon.source: "qrc:/images/icons/export_private_key.svg"
            page: "qrc:/qml/Pages/PrivateKeyPage.qml"
        }
    }
}

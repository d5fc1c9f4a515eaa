import QtQuick 2.15
import QtQuick.Controls 2.15
import QtQuick.Layouts 1.15
import Fonts 1.0
import Components 1.0
import Elements 1.0
import Views 1.0
import VlyWallet.ViewModel 1.0

BasePage {
    id: root
    objectName: "importWalletPage"

    // Sized as the welcome page's tiles.
    readonly property real tileWidth: (root.width - 2 * 40 - 2 * 40) / 3
    readonly property real tileHeight: Math.max(mnemonicTile.implicitHeight, fileTile.implicitHeight,
                                                privateKeyTile.implicitHeight)

    SignalViewModel {
        id: signalViewModel
    }

    header: PageHeader {
        objectName: "importWalletPageHeader"
        text: qsTr("Import wallet")
        onBack: signalViewModel.popFromStack()
    }

    ColumnLayout {
        anchors.fill: parent
        spacing: 16

        Label {
            text: qsTr("Select an import option")
            font: FontsStyle.textLargeRegular
        }

        RowLayout {
            Layout.fillWidth: true
            spacing: 40

            BoxButton {
                id: mnemonicTile
                objectName: "importMnemonicTile"
                Layout.maximumWidth: root.tileWidth
                Layout.preferredWidth: root.tileWidth
                Layout.minimumHeight: root.tileHeight
                Layout.alignment: Qt.AlignTop
                text: qsTr("Enter mnemonic phrase")
                font: FontsStyle.h2
                icon.source: "qrc:/images/icons/text_input.svg"
                icon.width: 36
                icon.height: 45
                onClicked: signalViewModel.pushToStack("qrc:/qml/Pages/ImportWalletMnemonicPhrasePage.qml")
            }

            BoxButton {
                id: fileTile
                objectName: "importFileTile"
                Layout.maximumWidth: root.tileWidth
                Layout.preferredWidth: root.tileWidth
                Layout.minimumHeight: root.tileHeight
                Layout.alignment: Qt.AlignTop
                text: qsTr("Use wallet file")
                font: FontsStyle.h2
                icon.source: "qrc:/images/icons/wallet.svg"
                icon.width: 45
                icon.height: 38
                onClicked: signalViewModel.pushToStack("qrc:/qml/Pages/ImportWalletFilePage.qml")
            }

            BoxButton {
                id: privateKeyTile
                objectName: "importPrivateKeyTile"
                Layout.maximumWidth: root.tileWidth
                Layout.preferredWidth: root.tileWidth
                Layout.minimumHeight: root.tileHeight
                Layout.alignment: Qt.AlignTop
                text: qsTr("Enter private key")
                font: FontsStyle.h2
                icon.source: "qrc:/images/icons/key.svg"
                icon.width: 43
                icon.height: 46
                onClicked: signalViewModel.pushToStack("qrc:/qml/Pages/ImportWalletPrivateKey.qml")
            }

            HorizontalSpacer {}
        }

        VerticalSpacer {}
    }
}

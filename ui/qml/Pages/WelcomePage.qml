import QtQuick 2.15
import QtQuick.Layouts 1.15
import Components 1.0
import Elements 1.0
import Views 1.0
import VlyWallet.ViewModel 1.0

BasePage {
    id: root
    objectName: "welcomePage"

    // Three tiles with the two gaps between them and the page's side paddings.
    readonly property real tileWidth: (root.width - 2 * 40 - 2 * 40) / 3
    readonly property real tileHeight: Math.max(createTile.implicitHeight, importTile.implicitHeight,
                                                openTile.implicitHeight)

    SignalViewModel {
        id: signalViewModel
    }

    header: WelcomePageHeader {
        objectName: "welcomePageHeader"
    }

    RowLayout {
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.top: parent.top
        spacing: 40

        BoxButton {
            id: createTile
            objectName: "createWalletTile"
            Layout.maximumWidth: root.tileWidth
            Layout.preferredWidth: root.tileWidth
            Layout.minimumHeight: root.tileHeight
            Layout.alignment: Qt.AlignTop
            text: qsTr("CREATE WALLET")
            icon.source: "qrc:/images/icons/plus.svg"
            icon.width: 32
            icon.height: 32
            onClicked: signalViewModel.pushToStack("qrc:/qml/Pages/CreateNewWalletPage.qml")
        }

        BoxButton {
            id: importTile
            objectName: "importWalletTile"
            Layout.maximumWidth: root.tileWidth
            Layout.preferredWidth: root.tileWidth
            Layout.minimumHeight: root.tileHeight
            Layout.alignment: Qt.AlignTop
            text: qsTr("IMPORT WALLET")
            icon.source: "qrc:/images/icons/arrow_up.svg"
            icon.width: 36
            icon.height: 36
            onClicked: signalViewModel.pushToStack("qrc:/qml/Pages/ImportWalletPage.qml")
        }

        BoxButton {
            id: openTile
            objectName: "openWalletTile"
            Layout.maximumWidth: root.tileWidth
            Layout.preferredWidth: root.tileWidth
            Layout.minimumHeight: root.tileHeight
            Layout.alignment: Qt.AlignTop
            text: qsTr("OPEN WALLET")
            icon.source: "qrc:/images/icons/open_wallet.svg"
            icon.width: 44
            icon.height: 44
            // Offered whether or not a key file exists; the page reports a missing one.
            onClicked: signalViewModel.pushToStack("qrc:/qml/Pages/OpenWallet.qml")
        }

        HorizontalSpacer {}
    }
}

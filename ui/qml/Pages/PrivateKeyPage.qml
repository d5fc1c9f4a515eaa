import QtQuick 2.15
import QtQuick.Controls 2.15
import QtQuick.Layouts 1.15
import Colors 1.0
import Fonts 1.0
import Components 1.0
import Elements 1.0
import Popups 1.0
import Views 1.0
import VlyWallet.ViewModel 1.0

// The wallet's private-key text to copy.
BasePage {
    id: page
    objectName: "privateKeyPage"

    leftPadding: 72
    rightPadding: 278

    SignalViewModel {
        id: signalViewModel
    }

    ReceiveViewModel {
        id: keyViewModel
        walletId: exportPrivateKeyPage ? exportPrivateKeyPage.privateKey : ""
    }

    header: PageHeader {
        text: qsTr("Private key")
        onBack: signalViewModel.popFromStack()
    }

    PopupOpener {
        id: savePopups
        owner: page.Overlay.overlay
        // No local copy is written yet: both answers only close the popup.
        popup: SaveWalletPopup {
            onAccepted: close()
            onRejected: close()
        }
    }

    ColumnLayout {
        anchors.fill: parent
        spacing: 16

        Label {
            text: qsTr("Copy private key")
            font: FontsStyle.textLargeRegular
        }

        CopyTextField {
            objectName: "privateKeyField"
            Layout.fillWidth: true
            // The whole key must be readable: the field runs on into the page's right padding,
            // up to 40 pixels from its edge, in the smaller body font.
            Layout.rightMargin: 40 - page.rightPadding
            font: FontsStyle.body
            text: keyViewModel.walletId
        }

        Rectangle {
            Layout.fillWidth: true
            Layout.rightMargin: 40 - page.rightPadding
            Layout.preferredHeight: 2
            color: PaletteActive.base
        }

        Label {
            text: qsTr("Save wallet to local storage")
            font: FontsStyle.textLargeRegular
        }

        Button {
            objectName: "saveLocalCopyButton"
            text: qsTr("Save local copy")
            icon.source: "qrc:/images/icons/save.svg"
            icon.width: 20
            icon.height: 19
            palette.button: PaletteActive.base
            onClicked: savePopups.open()
        }

        VerticalSpacer {}
    }
}

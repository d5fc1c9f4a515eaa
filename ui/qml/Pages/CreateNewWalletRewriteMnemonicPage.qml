import QtQuick 2.15
import QtQuick.Controls 2.15
import QtQuick.Layouts 1.15
import Fonts 1.0
import Components 1.0
import Elements 1.0
import Popups 1.0
import Views 1.0
import VlyWallet.ViewModel 1.0

BasePage {
    id: root
    objectName: "createNewWalletRewriteMnemonicPage"

    readonly property real partWidth: root.availableWidth / 2 + 100

    function showError(message) {
        const popup = errorPopupComponent.createObject(root, { text: message, success: false })
        popup.closed.connect(popup.destroy)
        popup.open()
    }

    SignalViewModel {
        id: signalViewModel
    }

    Connections {
        target: newWalletPage
        function onError(message) { root.showError(message) }
    }

    Component {
        id: errorPopupComponent
        SuccessPopup {}
    }

    header: PageHeader {
        objectName: "createNewWalletRewriteMnemonicPageHeader"
        text: qsTr("Create new wallet")
        onBack: signalViewModel.popFromStack()
    }

    ColumnLayout {
        anchors.fill: parent
        spacing: 16

        MnemonicPhraseButton {
            objectName: "rewriteInfoBox"
            Layout.preferredWidth: root.partWidth
            icon.source: "qrc:/images/icons/info.svg"
            text: qsTr("Before creating your wallet please rewrite your mnemonic phrase as a last step of verification.")
            textEditAlias.font: FontsStyle.textMediumRegular
        }

        Label {
            Layout.preferredWidth: root.partWidth
            text: qsTr("Rewrite mnemonic phrase")
            font: FontsStyle.textLargeBold
        }

        MnemonicPhraseButton {
            id: rewriteBox
            objectName: "rewriteMnemonicBox"
            Layout.preferredWidth: root.partWidth
            textEditAlias.objectName: "rewriteMnemonicEdit"
            textEditAlias.readOnly: false
            textEditAlias.font: FontsStyle.textMediumRegular
        }

        VerticalSpacer {}
    }

    footer: Pane {
        verticalPadding: 24
        horizontalPadding: 40

        RowLayout {
            anchors.fill: parent

            HorizontalSpacer {}

            Button {
                objectName: "createWalletButton"
                text: qsTr("Create new wallet")
                // Exactly the phrase shown: a stray space or line break is a different phrase.
                enabled: newWalletPage !== null && newWalletPage.mnemonic !== ""
                         && rewriteBox.textEditAlias.text === newWalletPage.mnemonic
                onClicked: {
                    vlyWallet.reinitDatabase()
                    newWalletPage.createNewWallet()
                    // The main screens only once the key file is written; a failed save shows
                    // its popup and the user stays here.
                    if (newWalletPage.walletFileCreated)
                        signalViewModel.proceedToMainState()
                }
            }
        }
    }
}

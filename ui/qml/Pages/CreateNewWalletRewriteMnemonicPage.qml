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

    SignalViewModel {
        id: signalViewModel
    }

    ErrorPopups {
        source: newWalletPage
        owner: root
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

    footer: OneButtonFooter {
        verticalPadding: 24
        buttonName: "createWalletButton"
        text: qsTr("Create new wallet")
        // Exactly the phrase shown: a stray space or line break is a different phrase.
        buttonEnabled: newWalletPage !== null && newWalletPage.mnemonic !== ""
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

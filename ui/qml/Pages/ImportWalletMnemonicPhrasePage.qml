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

BasePage {
    id: root
    objectName: "importWalletMnemonicPhrasePage"

    SignalViewModel {
        id: signalViewModel
    }

    ErrorPopups {
        source: importFromMnemonicPage
        owner: root
    }

    header: PageHeader {
        objectName: "importWalletMnemonicPhrasePageHeader"
        text: qsTr("Import wallet / Mnemonic phase")
        onBack: signalViewModel.popFromStack()
    }

    ColumnLayout {
        anchors.fill: parent
        spacing: 8

        Label {
            text: qsTr("Enter your 24 word mnemonic phrase")
            font: FontsStyle.textLargeRegular
        }

        TextArea {
            objectName: "mnemonicTextArea"
            Layout.preferredWidth: root.width / 2
            Layout.minimumHeight: 120
            placeholderText: qsTr("Write your message")
            wrapMode: TextEdit.WrapAtWordBoundaryOrAnywhere
            onTextChanged: importFromMnemonicPage.mnemonic = text
        }

        Label {
            text: qsTr("Each word separated by a space")
            font: FontsStyle.body
            color: PaletteActive.text
        }

        WalletPasswordBlock {
            fieldName: "importMnemonicPasswordField"
            fieldWidth: root.width / 2
            onPasswordChanged: importFromMnemonicPage.password = password
        }

        VerticalSpacer {}
    }

    footer: OneButtonFooter {
        buttonName: "importMnemonicOpenButton"
        text: qsTr("Open wallet")
        onClicked: {
            // An import always starts from an empty cache.
            vlyWallet.reinitDatabase()
            if (importFromMnemonicPage.saveWalletFile())
                signalViewModel.proceedToMainState()
        }
    }
}

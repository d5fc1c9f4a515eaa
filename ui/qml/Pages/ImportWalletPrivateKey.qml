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
    objectName: "importWalletPrivateKeyPage"

    SignalViewModel {
        id: signalViewModel
    }

    ErrorPopups {
        source: importFromPkPage
        owner: root
    }

    header: PageHeader {
        objectName: "importWalletPrivateKeyPageHeader"
        text: qsTr("Import wallet / Private key")
        onBack: signalViewModel.popFromStack()
    }

    ColumnLayout {
        anchors.fill: parent
        spacing: 8

        Label {
            text: qsTr("Enter your private key")
            font: FontsStyle.textLargeRegular
        }

        TextArea {
            objectName: "privateKeyTextArea"
            Layout.preferredWidth: root.width / 2
            Layout.minimumHeight: 120
            placeholderText: qsTr("Write your key")
            wrapMode: TextEdit.NoWrap
            onTextChanged: importFromPkPage.privateKey = text
        }

        WalletPasswordBlock {
            fieldName: "importPrivateKeyPasswordField"
            fieldWidth: root.width / 2
            onPasswordChanged: importFromPkPage.password = password
        }

        VerticalSpacer {}
    }

    footer: OneButtonFooter {
        buttonName: "importPrivateKeyOpenButton"
        text: qsTr("Open wallet")
        onClicked: {
            // An import always starts from an empty cache.
            vlyWallet.reinitDatabase()
            if (importFromPkPage.saveWalletFile())
                signalViewModel.proceedToMainState()
        }
    }
}

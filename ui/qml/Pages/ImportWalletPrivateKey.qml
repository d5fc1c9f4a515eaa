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

    function showError(message) {
        const popup = errorPopupComponent.createObject(root, { text: message, success: false })
        popup.closed.connect(popup.destroy)
        popup.open()
    }

    SignalViewModel {
        id: signalViewModel
    }

    Connections {
        target: importFromPkPage
        function onError(message) { root.showError(message) }
    }

    Component {
        id: errorPopupComponent
        SuccessPopup {}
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

        Label {
            text: qsTr("Wallet password")
            font: FontsStyle.textLargeRegular
        }

        PasswordTextField {
            objectName: "importPrivateKeyPasswordField"
            Layout.preferredWidth: root.width / 2
            onTextChanged: importFromPkPage.password = text
        }

        VerticalSpacer {}
    }

    footer: Pane {
        horizontalPadding: 40

        RowLayout {
            anchors.fill: parent

            HorizontalSpacer {}

            Button {
                objectName: "importPrivateKeyOpenButton"
                text: qsTr("Open wallet")
                onClicked: {
                    // An import always starts from an empty cache.
                    vlyWallet.reinitDatabase()
                    if (importFromPkPage.saveWalletFile())
                        signalViewModel.proceedToMainState()
                }
            }
        }
    }
}

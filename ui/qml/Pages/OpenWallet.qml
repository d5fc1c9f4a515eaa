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
    objectName: "openWalletPage"

    function showError(message) {
        const popup = errorPopupComponent.createObject(root, { text: message, success: false })
        popup.closed.connect(popup.destroy)
        popup.open()
    }

    SignalViewModel {
        id: signalViewModel
    }

    Connections {
        target: importFromFilePage
        function onError(message) { root.showError(message) }
    }

    Component {
        id: errorPopupComponent
        SuccessPopup {}
    }

    header: PageHeader {
        objectName: "openWalletPageHeader"
        text: qsTr("Open current wallet file")
        onBack: signalViewModel.popFromStack()
    }

    ColumnLayout {
        anchors.fill: parent
        spacing: 8

        Label {
            text: qsTr("Wallet password")
            font: FontsStyle.textLargeRegular
        }

        PasswordTextField {
            objectName: "openWalletPasswordField"
            Layout.preferredWidth: root.width / 2
            onTextChanged: importFromFilePage.password = text
        }

        VerticalSpacer {}
    }

    footer: Pane {
        horizontalPadding: 40

        RowLayout {
            anchors.fill: parent

            HorizontalSpacer {}

            Button {
                objectName: "openWalletButton"
                text: qsTr("Open wallet")
                onClicked: {
                    // A file chosen earlier on the import screen would be loaded and saved over
                    // the wallet's own key file; this screen opens the wallet's own file only.
                    importFromFilePage.fileUrl = ""
                    if (importFromFilePage.isKeyFileOpened())
                        signalViewModel.proceedToMainState()
                }
            }
        }
    }
}

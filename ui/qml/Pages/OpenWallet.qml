import QtQuick 2.15
import QtQuick.Layouts 1.15
import Components 1.0
import Elements 1.0
import Popups 1.0
import Views 1.0
import VlyWallet.ViewModel 1.0

BasePage {
    id: root
    objectName: "openWalletPage"

    SignalViewModel {
        id: signalViewModel
    }

    ErrorPopups {
        source: importFromFilePage
        owner: root
    }

    header: PageHeader {
        objectName: "openWalletPageHeader"
        text: qsTr("Open current wallet file")
        onBack: signalViewModel.popFromStack()
    }

    ColumnLayout {
        anchors.fill: parent
        spacing: 8

        WalletPasswordBlock {
            fieldName: "openWalletPasswordField"
            fieldWidth: root.width / 2
            onPasswordChanged: importFromFilePage.password = password
        }

        VerticalSpacer {}
    }

    footer: OneButtonFooter {
        buttonName: "openWalletButton"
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

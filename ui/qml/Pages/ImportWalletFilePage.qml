import QtQuick 2.15
import QtQuick.Layouts 1.15
import QtQuick.Dialogs 1.3
import Colors 1.0
import Fonts 1.0
import Components 1.0
import Elements 1.0
import Popups 1.0
import Views 1.0
import VlyWallet.ViewModel 1.0

BasePage {
    id: root
    objectName: "importWalletFilePage"

    function chooseFile() {
        // The dialog is made on first use, so opening the page builds no dialog machinery.
        fileDialogLoader.active = true
        fileDialogLoader.item.open()
    }

    SignalViewModel {
        id: signalViewModel
    }

    ErrorPopups {
        source: importFromFilePage
        owner: root
    }

    Loader {
        id: fileDialogLoader
        active: false
        sourceComponent: FileDialog {
            title: "Please choose wallet a file"
            folder: shortcuts.home
            selectExisting: true
            selectFolder: false
            selectMultiple: false
            onAccepted: {
                importFromFilePage.fileUrl = fileUrl
                console.log("You chose: " + fileUrl)
            }
            onRejected: console.log("Canceled")
        }
    }

    header: PageHeader {
        objectName: "importWalletFilePageHeader"
        text: qsTr("Import wallet / User wallet file")
        onBack: signalViewModel.popFromStack()
    }

    ColumnLayout {
        anchors.fill: parent
        spacing: 8

        IconButton {
            objectName: "uploadWalletFileButton"
            flat: true
            text: qsTr("Upload wallet file")
            icon.source: "qrc:/images/icons/upload.svg"
            icon.width: 24
            icon.height: 24
            icon.color: PaletteActive.windowText
            color: PaletteActive.windowText
            horizontalPadding: 12
            verticalPadding: 8
            spacing: 8
            font: FontsStyle.labelsSmallBold
            onClicked: root.chooseFile()
        }

        WalletPasswordBlock {
            fieldName: "importFilePasswordField"
            fieldWidth: root.width / 2
            onPasswordChanged: importFromFilePage.password = password
        }

        VerticalSpacer {}
    }

    footer: OneButtonFooter {
        buttonName: "importFileOpenButton"
        text: qsTr("Open wallet")
        onClicked: {
            // An import always starts from an empty cache.
            vlyWallet.reinitDatabase()
            if (importFromFilePage.isKeyFileOpened())
                signalViewModel.proceedToMainState()
        }
    }
}

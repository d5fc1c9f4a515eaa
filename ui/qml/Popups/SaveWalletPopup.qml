import QtQuick 2.15
import QtQuick.Controls 2.15
import QtQuick.Layouts 1.15
import Colors 1.0
import Fonts 1.0
import Components 1.0

// Asks for the password of a local copy of the wallet.
Popup {
    id: popup

    /// "SAVE", with the typed password.
    signal accepted(string password)
    /// "CANCEL".
    signal rejected()

    parent: Overlay.overlay
    anchors.centerIn: parent
    modal: true
    // Keys go to the popup, so Escape closes it.
    focus: true
    width: 560
    topPadding: 16
    bottomPadding: 16
    leftPadding: 24
    rightPadding: 24

    background: Rectangle {
        color: PaletteActive.base
        radius: 8
    }

    component HintLine: RowLayout {
        property alias text: hintText.text

        spacing: 11

        Image {
            Layout.preferredWidth: 10
            Layout.preferredHeight: 6
            Layout.alignment: Qt.AlignVCenter
            sourceSize.width: 10
            sourceSize.height: 6
            source: "qrc:/images/icons/check_small.svg"
        }
        Label {
            id: hintText
            color: PaletteActive.text
        }
    }

    contentItem: ColumnLayout {
        objectName: "saveWalletPopup"
        spacing: 16

        Label {
            text: qsTr("Save local copy of wallet")
            font: FontsStyle.textMediumRegular
        }

        Rectangle {
            Layout.fillWidth: true
            Layout.leftMargin: -popup.leftPadding
            Layout.rightMargin: -popup.rightPadding
            Layout.preferredHeight: 1
            color: PaletteActive.window
        }

        ColumnLayout {
            Layout.fillWidth: true
            spacing: 8

            Label {
                text: qsTr("Add pasword for wallet")
                font: FontsStyle.textMediumBold
            }
            PasswordTextField {
                id: passwordField
                objectName: "savePasswordField"
                Layout.fillWidth: true
                palette.base: AdditionalColors.lightWhite
            }
        }

        ColumnLayout {
            Layout.fillWidth: true
            spacing: 4

            HintLine {
                text: qsTr("At least 9 characters")
            }
            HintLine {
                text: qsTr("At least one uppercase and special letter case")
            }
        }

        RowLayout {
            Layout.alignment: Qt.AlignRight
            Layout.topMargin: 8
            spacing: 16

            Button {
                objectName: "saveWalletButton"
                text: qsTr("SAVE")
                onClicked: popup.accepted(passwordField.text)
            }
            Button {
                objectName: "cancelSaveWalletButton"
                text: qsTr("CANCEL")
                flat: true
                palette.base: PaletteActive.mid
                onClicked: popup.rejected()
            }
        }
    }
}

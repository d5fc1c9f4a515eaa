import QtQuick 2.15
import QtQuick.Controls 2.15
import QtQuick.Layouts 1.15
import Colors 1.0
import Fonts 1.0
import Components 1.0
import Elements 1.0
import Views 1.0
import VlyWallet.ViewModel 1.0

BasePage {
    id: root
    objectName: "createNewWalletPage"

    readonly property int minimumPasswordLength: 9
    readonly property bool passwordLongEnough: passwordField.text.length >= root.minimumPasswordLength
    readonly property bool rulesAccepted: mnemonicSavedBox.checked && passwordRememberedBox.checked

    SignalViewModel {
        id: signalViewModel
    }

    header: PageHeader {
        objectName: "createNewWalletPageHeader"
        text: qsTr("Create new wallet")
        onBack: signalViewModel.popFromStack()
    }

    RowLayout {
        anchors.fill: parent
        spacing: 40

        ColumnLayout {
            Layout.preferredWidth: root.availableWidth / 2 - 40
            Layout.fillHeight: true
            spacing: 16

            Label {
                text: qsTr("Mnemonic phrase")
                font: FontsStyle.textLargeBold
            }

            MnemonicPhraseButton {
                objectName: "mnemonicPhraseBox"
                Layout.fillWidth: true
                icon.source: "qrc:/images/icons/lock.svg"
                icon.width: 20
                icon.height: 30
                icon.color: PaletteActive.mid
                text: newWalletPage ? newWalletPage.mnemonic : ""
            }

            VerticalSpacer {}
        }

        ColumnLayout {
            Layout.preferredWidth: root.availableWidth / 2 - 40
            Layout.fillHeight: true
            spacing: 16

            Label {
                text: qsTr("Wallet password")
                font: FontsStyle.textLargeBold
            }

            GroupBox {
                Layout.fillWidth: true

                ColumnLayout {
                    anchors.fill: parent
                    spacing: 16

                    PasswordTextField {
                        id: passwordField
                        objectName: "createPasswordField"
                        Layout.fillWidth: true
                        onTextChanged: newWalletPage.password = text
                    }

                    ColumnLayout {
                        spacing: 4

                        RowLayout {
                            spacing: 11

                            Image {
                                objectName: "passwordLengthRuleImage"
                                Layout.preferredWidth: 10
                                Layout.preferredHeight: 6
                                Layout.alignment: Qt.AlignVCenter
                                fillMode: Image.PreserveAspectFit
                                source: root.passwordLongEnough ? "qrc:/images/icons/check_small.svg"
                                                                : "qrc:/images/icons/status_denied.svg"
                            }
                            Label {
                                text: qsTr("Password must be at least 9 symbols")
                                font: FontsStyle.body
                                color: PaletteActive.text
                            }
                        }

                        RowLayout {
                            spacing: 11

                            Image {
                                objectName: "acceptRulesImage"
                                Layout.preferredWidth: 10
                                Layout.preferredHeight: 6
                                Layout.alignment: Qt.AlignVCenter
                                fillMode: Image.PreserveAspectFit
                                source: root.rulesAccepted ? "qrc:/images/icons/check_small.svg"
                                                           : "qrc:/images/icons/status_denied.svg"
                            }
                            Label {
                                text: qsTr("You have to accept rules below")
                                font: FontsStyle.body
                                color: PaletteActive.text
                            }
                        }
                    }
                }
            }

            VerticalSpacer {}
        }
    }

    footer: Pane {
        verticalPadding: 24
        horizontalPadding: 40

        RowLayout {
            anchors.fill: parent
            spacing: 10

            ColumnLayout {
                spacing: 16

                CheckBox {
                    id: mnemonicSavedBox
                    objectName: "mnemonicSavedCheckBox"
                    text: qsTr("I have written down and saved the mnemonic phrase")
                }
                CheckBox {
                    id: passwordRememberedBox
                    objectName: "passwordRememberedCheckBox"
                    text: qsTr("I have remembered the password")
                }
            }

            HorizontalSpacer {}

            Button {
                objectName: "nextStepButton"
                text: qsTr("Next step")
                enabled: root.rulesAccepted && root.passwordLongEnough
                onClicked: signalViewModel.pushToStack("qrc:/qml/Pages/CreateNewWalletRewriteMnemonicPage.qml")
            }
        }
    }
}

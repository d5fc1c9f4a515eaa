import QtQuick 2.15
import QtQuick.Controls 2.15
import QtQuick.Layouts 1.15
import Colors 1.0
import Fonts 1.0
import Components 1.0
import Elements 1.0
import Views 1.0
import VlyWallet.ViewModel 1.0

// The wallet's address, as a QR code and as text to copy.
BasePage {
    id: page
    objectName: "receivePage"

    readonly property string address: receivePage ? receivePage.publicKey : ""

    leftPadding: 72
    rightPadding: 278

    SignalViewModel {
        id: signalViewModel
    }

    header: PageHeader {
        text: qsTr("Receive")
        onBack: signalViewModel.popFromStack()
    }

    ColumnLayout {
        anchors.fill: parent
        spacing: 16

        Label {
            text: qsTr("Share your QR code")
            font: FontsStyle.textLargeRegular
            color: PaletteActive.text
        }

        Frame {
            topPadding: 48
            bottomPadding: 48
            leftPadding: 65
            rightPadding: 65
            contentWidth: 224
            contentHeight: 224

            Image {
                objectName: "qrCodeImage"
                anchors.fill: parent
                sourceSize.width: 224
                sourceSize.height: 224
                fillMode: Image.PreserveAspectFit
                source: page.address !== "" ? "image://QZXing/encode/" + page.address + "?border=true" : ""
            }
        }

        RowLayout {
            Layout.fillWidth: true
            spacing: 0

            Rectangle {
                Layout.fillWidth: true
                Layout.preferredHeight: 2
                color: PaletteActive.base
            }
            Control {
                readonly property real diameter: Math.max(implicitContentWidth, implicitContentHeight) + 2 * padding
                implicitWidth: diameter
                implicitHeight: diameter
                padding: 8
                contentItem: Label {
                    text: qsTr("OR")
                    font: FontsStyle.textMediumRegular
                    horizontalAlignment: Text.AlignHCenter
                    verticalAlignment: Text.AlignVCenter
                }
                background: Rectangle {
                    color: "transparent"
                    radius: height / 2
                    border.width: 2
                    border.color: PaletteActive.base
                }
            }
            Rectangle {
                Layout.fillWidth: true
                Layout.preferredHeight: 2
                color: PaletteActive.base
            }
        }

        Label {
            text: qsTr("Copy address to receive")
            font: FontsStyle.textLargeRegular
        }

        CopyTextField {
            objectName: "addressField"
            Layout.fillWidth: true
            // The whole address must be readable, so the field runs on into the page's right
            // padding, up to 40 pixels from its edge.
            Layout.rightMargin: 40 - page.rightPadding
            text: page.address
        }

        VerticalSpacer {}
    }
}

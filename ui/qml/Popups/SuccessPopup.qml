import QtQuick 2.15
import QtQuick.Controls 2.15
import QtQuick.Layouts 1.15
import Colors 1.0
import Fonts 1.0

// The result of an action: a green or red badge, the message and "OK". A screen makes one
// from a component when needed and destroys it once it has closed.
Popup {
    id: root
    objectName: "successPopup"

    /// The message shown under the badge.
    required property string text
    /// Green badge when true, red when false.
    required property bool success

    parent: Overlay.overlay
    anchors.centerIn: parent
    width: 450
    padding: 24
    modal: true

    background: Rectangle {
        radius: 8
        color: PaletteActive.light
    }

    contentItem: ColumnLayout {
        spacing: 0

        Rectangle {
            objectName: "successPopupBadge"
            Layout.alignment: Qt.AlignHCenter
            // Round, as wide as the check with its side paddings and as high as with the
            // paddings above and below.
            implicitWidth: Math.max(checkImage.width + 2 * 14, checkImage.height + 2 * 18)
            implicitHeight: implicitWidth
            radius: width / 2
            color: root.success ? AdditionalColors.green : AdditionalColors.red

            Image {
                id: checkImage
                anchors.centerIn: parent
                width: 20
                height: 12
                sourceSize.width: 20
                sourceSize.height: 12
                source: "qrc:/images/icons/check.svg"
            }
        }

        Label {
            objectName: "successPopupText"
            Layout.fillWidth: true
            Layout.topMargin: 16
            text: root.text
            // Messages come from servers and files too: markup in them is shown as it is.
            textFormat: Text.PlainText
            font: FontsStyle.textMediumRegular
            color: PaletteActive.dark
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.WrapAnywhere
        }

        Button {
            objectName: "successPopupOkButton"
            Layout.alignment: Qt.AlignHCenter
            Layout.topMargin: 16
            flat: true
            text: qsTr("OK")
            palette.base: AdditionalColors.blue
            palette.buttonText: PaletteActive.dark
            onClicked: root.close()
        }
    }
}

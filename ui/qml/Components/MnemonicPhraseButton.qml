import QtQuick 2.15
import QtQuick.Layouts 1.15
import QtQuick.Templates 2.15 as T
import QtQuick.Controls.impl 2.15
import Fonts 1.0

// A box showing a recovery phrase (or a note) beside a small icon; the text can be selected
// and, through `textEditAlias`, made editable.
T.AbstractButton {
    id: control

    /// The text edit, so a page can make it editable or give it another font.
    property alias textEditAlias: textEdit
    /// The row holding the icon cell and the text.
    property alias layoutAlias: layout

    implicitWidth: Math.max(implicitBackgroundWidth + leftInset + rightInset,
                            implicitContentWidth + leftPadding + rightPadding)
    implicitHeight: Math.max(implicitBackgroundHeight + topInset + bottomInset,
                             implicitContentHeight + topPadding + bottomPadding)

    padding: 25
    spacing: 25

    icon.width: 32
    icon.height: 32
    icon.color: control.down ? Qt.darker(control.palette.buttonText, 1.1) : control.palette.buttonText

    contentItem: RowLayout {
        id: layout
        spacing: control.spacing

        Item {
            Layout.preferredWidth: 30
            Layout.preferredHeight: 30
            Layout.alignment: Qt.AlignTop
            clip: true
            visible: control.icon.source.toString() !== ""

            // Tinted on the CPU, so it draws with every scene graph backend.
            ColorImage {
                objectName: "mnemonicIcon"
                anchors.centerIn: parent
                width: control.icon.width
                height: control.icon.height
                sourceSize.width: control.icon.width
                sourceSize.height: control.icon.height
                source: control.icon.source
                color: control.icon.color
            }
        }

        TextEdit {
            id: textEdit
            Layout.fillWidth: true
            Layout.alignment: Qt.AlignTop
            text: control.text
            wrapMode: TextEdit.WrapAtWordBoundaryOrAnywhere
            font: FontsStyle.textLargeRegular
            color: "white"
            readOnly: true
            selectByKeyboard: true
            selectByMouse: true
        }
    }

    // The padding is part of the box: a click there still puts the cursor in an editable text.
    onClicked: {
        if (!textEdit.readOnly)
            textEdit.forceActiveFocus()
    }

    background: Rectangle {
        radius: 10
        color: control.down ? Qt.darker(control.palette.base, 1.1) : control.palette.base
    }
}

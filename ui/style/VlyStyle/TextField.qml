import QtQuick 2.15
import QtQuick.Controls.impl 2.15
import QtQuick.Templates 2.15 as T
import Fonts 1.0
import "impl"

T.TextField {
    id: control

    implicitWidth: implicitBackgroundWidth + leftInset + rightInset
                   || Math.max(contentWidth, placeholder.implicitWidth) + leftPadding + rightPadding
    implicitHeight: Math.max(implicitBackgroundHeight + topInset + bottomInset,
                             contentHeight + topPadding + bottomPadding,
                             placeholder.implicitHeight + topPadding + bottomPadding)

    padding: 16

    font: FontsStyle.textMediumRegular
    color: control.palette.windowText
    placeholderTextColor: Color.transparent(control.color, 0.8)
    selectionColor: control.palette.highlight
    selectedTextColor: control.palette.highlightedText
    verticalAlignment: TextInput.AlignVCenter
    passwordCharacter: "●"

    cursorDelegate: FieldCursor { field: control }

    FieldPlaceholder {
        id: placeholder
        field: control
    }

    background: FieldBackground {
        field: control
        outlined: control.activeFocus && !control.readOnly
    }
}

import QtQuick 2.15
import QtQuick.Controls.impl 2.15
import QtQuick.Templates 2.15 as T
import Fonts 1.0
import "impl"

T.TextArea {
    id: control

    implicitWidth: Math.max(contentWidth + leftPadding + rightPadding,
                            implicitBackgroundWidth + leftInset + rightInset,
                            placeholder.implicitWidth + leftPadding + rightPadding)
    implicitHeight: Math.max(contentHeight + topPadding + bottomPadding,
                             implicitBackgroundHeight + topInset + bottomInset,
                             placeholder.implicitHeight + topPadding + bottomPadding)

    padding: 16
    leftPadding: 20

    font: FontsStyle.textMediumRegular
    color: control.palette.windowText
    placeholderTextColor: Color.transparent(control.color, 0.8)
    selectionColor: control.palette.highlight
    selectedTextColor: control.palette.highlightedText

    cursorDelegate: FieldCursor { field: control }

    FieldPlaceholder {
        id: placeholder
        field: control
    }

    background: FieldBackground { field: control }
}

import QtQuick 2.15
import QtQuick.Controls.impl 2.15

// The placeholder of the style's text field and text area: it fills the padded area and shows
// while the control is empty, unless the control is focused with its text centred.
PlaceholderText {
    /// The text control the placeholder belongs to.
    property Item field

    x: field.leftPadding
    y: field.topPadding
    width: field.width - (field.leftPadding + field.rightPadding)
    height: field.height - (field.topPadding + field.bottomPadding)

    text: field.placeholderText
    font: field.font
    color: field.placeholderTextColor
    verticalAlignment: field.verticalAlignment
    visible: !field.length && !field.preeditText
             && (!field.activeFocus || field.horizontalAlignment !== Qt.AlignHCenter)
    elide: Text.ElideRight
    renderType: field.renderType
}

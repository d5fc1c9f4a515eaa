import QtQuick 2.15

// The background of the style's text field and text area, outlined while the control has focus.
Rectangle {
    /// The text control the background belongs to.
    property Item field
    /// Whether the focus outline shows.
    property bool outlined: field.activeFocus

    radius: 8
    color: field.palette.base
    border.width: outlined ? 2 : 0
    border.color: field.palette.highlight
}

import QtQuick 2.15

// The cursor of the style's text field and text area: a thin bar that blinks while it shows.
Rectangle {
    id: cursor

    /// The text control the cursor belongs to.
    property Item field

    width: 2
    radius: 1
    color: field.palette.windowText
    visible: field.cursorVisible
    onVisibleChanged: opacity = 1

    SequentialAnimation on opacity {
        running: cursor.visible
        loops: Animation.Infinite
        NumberAnimation { to: 0; duration: 200 }
        PauseAnimation { duration: 200 }
        NumberAnimation { to: 1; duration: 200 }
        PauseAnimation { duration: 200 }
    }
}

import QtQuick 2.15
import QtQuick.Controls.impl 2.15
import QtQuick.Templates 2.15 as T
import Fonts 1.0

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

    cursorDelegate: Rectangle {
        id: cursor
        width: 2
        radius: 1
        color: control.palette.windowText
        visible: control.cursorVisible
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

    PlaceholderText {
        id: placeholder
        x: control.leftPadding
        y: control.topPadding
        width: control.width - (control.leftPadding + control.rightPadding)
        height: control.height - (control.topPadding + control.bottomPadding)

        text: control.placeholderText
        font: control.font
        color: control.placeholderTextColor
        verticalAlignment: control.verticalAlignment
        visible: !control.length && !control.preeditText
                 && (!control.activeFocus || control.horizontalAlignment !== Qt.AlignHCenter)
        elide: Text.ElideRight
        renderType: control.renderType
    }

    background: Rectangle {
        radius: 8
        color: control.palette.base
        border.width: control.activeFocus && !control.readOnly ? 2 : 0
        border.color: control.palette.highlight
    }
}

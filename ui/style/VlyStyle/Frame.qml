import QtQuick 2.15
import QtQuick.Templates 2.15 as T

T.Frame {
    id: control

    implicitWidth: Math.max(implicitBackgroundWidth + leftInset + rightInset,
                            contentWidth + leftPadding + rightPadding)
    implicitHeight: Math.max(implicitBackgroundHeight + topInset + bottomInset,
                             contentHeight + topPadding + bottomPadding)

    padding: 16

    background: Rectangle {
        color: "transparent"
        radius: 8
        border.width: 2
        border.color: control.palette.base
    }
}

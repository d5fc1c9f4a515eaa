import QtQuick 2.15
import QtQuick.Templates 2.15 as T

T.Pane {
    id: control

    implicitWidth: Math.max(implicitBackgroundWidth + leftInset + rightInset,
                            contentWidth + leftPadding + rightPadding)
    implicitHeight: Math.max(implicitBackgroundHeight + topInset + bottomInset,
                             contentHeight + topPadding + bottomPadding)

    verticalPadding: 24

    background: Rectangle {
        color: control.palette.base
    }
}

import QtQuick 2.15
import QtQuick.Controls.impl 2.15
import QtQuick.Templates 2.15 as T
import Fonts 1.0

T.Button {
    id: control

    implicitWidth: Math.max(implicitBackgroundWidth + leftInset + rightInset,
                            implicitContentWidth + leftPadding + rightPadding)
    implicitHeight: Math.max(implicitBackgroundHeight + topInset + bottomInset,
                             implicitContentHeight + topPadding + bottomPadding)

    verticalPadding: 12
    horizontalPadding: 24
    spacing: 8

    font: FontsStyle.labelsBold

    icon.width: 20
    icon.height: 20
    // A disabled control reads its palette's Disabled group, so these follow the state.
    icon.color: control.palette.buttonText

    contentItem: IconLabel {
        spacing: control.spacing
        mirrored: control.mirrored
        display: control.display

        icon: control.icon
        text: control.text
        font: control.font
        color: control.palette.buttonText
    }

    background: Rectangle {
        radius: 8
        color: control.flat ? "transparent"
                            : control.down ? Qt.darker(control.palette.button, 1.1)
                                           : control.palette.button
        border.width: control.flat ? 1 : 0
        border.color: control.palette.base
    }
}

import QtQuick 2.15
import QtQuick.Templates 2.15 as T
import QtQuick.Controls.impl 2.15
import Fonts 1.0

// A button with an icon beside its text; flat, it is only a frame in `color`.
T.Button {
    id: control

    /// Colour of the text and of the flat frame.
    property color color: control.palette.buttonText

    implicitWidth: Math.max(implicitBackgroundWidth + leftInset + rightInset,
                            implicitContentWidth + leftPadding + rightPadding)
    implicitHeight: Math.max(implicitBackgroundHeight + topInset + bottomInset,
                             implicitContentHeight + topPadding + bottomPadding)

    padding: 8
    spacing: 8

    icon.width: 32
    icon.height: 32
    icon.color: control.down ? Qt.darker(control.palette.buttonText, 1.1) : control.palette.buttonText

    font: FontsStyle.body

    contentItem: IconLabel {
        spacing: control.spacing
        mirrored: control.mirrored
        display: control.display
        icon: control.icon
        text: control.text
        font: control.font
        color: control.color
    }

    background: Rectangle {
        radius: 8
        color: control.flat ? "transparent"
                            : (control.down ? Qt.darker(control.palette.base, 1.1) : control.palette.base)
        border.width: control.flat ? 1 : 0
        border.color: control.color
    }
}

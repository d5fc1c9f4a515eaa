import QtQuick 2.15
import QtQuick.Controls.impl 2.15
import QtQuick.Templates 2.15 as T
import Colors 1.0
import Fonts 1.0

T.TabButton {
    id: control

    implicitWidth: Math.max(implicitBackgroundWidth + leftInset + rightInset,
                            implicitContentWidth + leftPadding + rightPadding)
    implicitHeight: Math.max(implicitBackgroundHeight + topInset + bottomInset,
                             implicitContentHeight + topPadding + bottomPadding)

    verticalPadding: 12
    horizontalPadding: 24
    spacing: 4

    font: FontsStyle.labelsBold

    icon.width: 24
    icon.height: 24
    icon.color: control.checked ? control.palette.dark : control.palette.windowText

    contentItem: IconLabel {
        spacing: control.spacing
        mirrored: control.mirrored
        display: control.display

        icon: control.icon
        text: control.text
        font: control.font
        color: control.checked ? control.palette.dark : control.palette.windowText
    }

    background: Rectangle {
        radius: 8
        color: control.checked ? (control.down ? Qt.darker(AdditionalColors.green, 1.1) : AdditionalColors.green)
                               : (control.down ? Qt.lighter(control.palette.base, 1.1) : control.palette.base)
    }
}

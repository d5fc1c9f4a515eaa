import QtQuick 2.15
import QtQuick.Templates 2.15 as T
import Colors 1.0
import Fonts 1.0

T.RadioButton {
    id: control

    implicitWidth: Math.max(implicitBackgroundWidth + leftInset + rightInset,
                            implicitContentWidth + leftPadding + rightPadding)
    implicitHeight: Math.max(implicitBackgroundHeight + topInset + bottomInset,
                             implicitContentHeight + topPadding + bottomPadding,
                             implicitIndicatorHeight + topPadding + bottomPadding)

    padding: 0
    spacing: 6

    font: FontsStyle.labelsBold

    indicator: Rectangle {
        implicitWidth: 24
        implicitHeight: 24

        x: control.text ? (control.mirrored ? control.width - width - control.rightPadding : control.leftPadding)
                        : control.leftPadding + (control.availableWidth - width) / 2
        y: control.topPadding + (control.availableHeight - height) / 2

        radius: width / 2
        color: control.checked ? "transparent"
                               : control.down ? Qt.darker(AdditionalColors.gray, 1.1) : AdditionalColors.gray
        border.width: 1
        border.color: control.checked ? AdditionalColors.green : control.palette.midlight

        Rectangle {
            objectName: "radioDot"
            x: (parent.width - width) / 2
            y: (parent.height - height) / 2
            width: 16
            height: 16
            radius: width / 2
            color: AdditionalColors.green
            visible: control.checked
        }
    }

    contentItem: Text {
        leftPadding: control.indicator && !control.mirrored ? control.indicator.width + control.spacing : 0
        rightPadding: control.indicator && control.mirrored ? control.indicator.width + control.spacing : 0

        text: control.text
        font: control.font
        color: control.palette.windowText
        elide: Text.ElideRight
        verticalAlignment: Text.AlignVCenter
    }
}

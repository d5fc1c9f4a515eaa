import QtQuick 2.15
import QtQuick.Controls.impl 2.15
import QtQuick.Templates 2.15 as T
import Colors 1.0
import Fonts 1.0

T.SpinBox {
    id: control

    implicitWidth: Math.max(implicitBackgroundWidth + leftInset + rightInset,
                            contentItem.implicitWidth + 2 * padding
                            + up.implicitIndicatorWidth + down.implicitIndicatorWidth)
    implicitHeight: Math.max(implicitContentHeight + topPadding + bottomPadding,
                             implicitBackgroundHeight,
                             up.implicitIndicatorHeight,
                             down.implicitIndicatorHeight)

    padding: 6
    leftPadding: padding + (control.mirrored ? (up.indicator ? up.indicator.width : 0)
                                             : (down.indicator ? down.indicator.width : 0))
    rightPadding: padding + (control.mirrored ? (down.indicator ? down.indicator.width : 0)
                                              : (up.indicator ? up.indicator.width : 0))

    font: FontsStyle.textLargeBold

    validator: IntValidator {
        locale: control.locale.name
        bottom: Math.min(control.from, control.to)
        top: Math.max(control.from, control.to)
    }

    contentItem: TextInput {
        z: 2
        text: control.displayText

        font: control.font
        color: control.palette.dark
        selectionColor: control.palette.highlight
        selectedTextColor: control.palette.highlightedText
        horizontalAlignment: Qt.AlignHCenter
        verticalAlignment: Qt.AlignVCenter

        readOnly: !control.editable
        validator: control.validator
        inputMethodHints: control.inputMethodHints
    }

    up.indicator: Rectangle {
        x: control.mirrored ? 8 : control.width - width - 8
        y: 8
        height: control.height - 16
        implicitWidth: 40
        implicitHeight: 40
        radius: Math.min(width, height) / 2
        color: control.up.pressed ? Qt.lighter(control.palette.dark, 1.1) : control.palette.dark

        ColorImage {
            x: (parent.width - width) / 2
            y: (parent.height - height) / 2
            width: 18
            height: 18
            sourceSize: Qt.size(18, 18)
            source: "qrc:/images/icons/spin_plus.svg"
            color: control.palette.buttonText
        }
    }

    down.indicator: Rectangle {
        x: control.mirrored ? control.width - width - 8 : 8
        y: 8
        height: control.height - 16
        implicitWidth: 40
        implicitHeight: 40
        radius: Math.min(width, height) / 2
        color: control.down.pressed ? Qt.lighter(control.palette.dark, 1.1) : control.palette.dark

        ColorImage {
            x: (parent.width - width) / 2
            y: (parent.height - height) / 2
            width: 18
            height: 3
            sourceSize: Qt.size(18, 3)
            source: "qrc:/images/icons/spin_minus.svg"
            color: control.palette.buttonText
        }
    }

    background: Rectangle {
        implicitHeight: 56
        radius: 16
        color: AdditionalColors.gray
    }
}

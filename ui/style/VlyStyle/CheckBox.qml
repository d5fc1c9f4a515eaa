import QtQuick 2.15
import QtQuick.Controls.impl 2.15
import QtQuick.Templates 2.15 as T
import Fonts 1.0

T.CheckBox {
    id: control

    implicitWidth: Math.max(implicitBackgroundWidth + leftInset + rightInset,
                            implicitContentWidth + leftPadding + rightPadding)
    implicitHeight: Math.max(implicitBackgroundHeight + topInset + bottomInset,
                             implicitContentHeight + topPadding + bottomPadding,
                             implicitIndicatorHeight + topPadding + bottomPadding)

    padding: 0
    spacing: 16

    font: FontsStyle.textMediumRegular

    indicator: Rectangle {
        readonly property bool filled: control.checkState !== Qt.Unchecked

        implicitWidth: 24
        implicitHeight: 24

        x: control.text ? (control.mirrored ? control.width - width - control.rightPadding : control.leftPadding)
                        : control.leftPadding + (control.availableWidth - width) / 2
        y: control.topPadding + (control.availableHeight - height) / 2

        radius: 8
        color: filled ? control.palette.highlight : control.palette.window
        border.width: filled ? 0 : 2
        border.color: control.palette.highlight

        ColorImage {
            objectName: "checkMark"
            x: (parent.width - width) / 2
            y: (parent.height - height) / 2
            width: 16
            height: 11
            sourceSize: Qt.size(16, 11)
            source: "qrc:/images/icons/check.svg"
            color: control.palette.window
            visible: control.checkState === Qt.Checked
        }

        Rectangle {
            objectName: "partialMark"
            x: (parent.width - width) / 2
            y: (parent.height - height) / 2
            width: 15
            height: 3
            radius: 1.5
            color: control.palette.window
            visible: control.checkState === Qt.PartiallyChecked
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

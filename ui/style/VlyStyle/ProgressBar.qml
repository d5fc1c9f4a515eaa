import QtQuick 2.15
import QtQuick.Templates 2.15 as T
import Colors 1.0

T.ProgressBar {
    id: control

    implicitWidth: Math.max(implicitBackgroundWidth + leftInset + rightInset,
                            implicitContentWidth + leftPadding + rightPadding)
    implicitHeight: Math.max(implicitBackgroundHeight + topInset + bottomInset,
                             implicitContentHeight + topPadding + bottomPadding)

    contentItem: Item {
        implicitWidth: 200
        implicitHeight: 8

        Rectangle {
            objectName: "progressFill"
            y: (parent.height - height) / 2
            width: control.visualPosition * parent.width
            height: 8
            radius: 4
            color: AdditionalColors.green
        }
    }

    background: Rectangle {
        implicitWidth: 200
        implicitHeight: 8
        y: (control.height - height) / 2
        height: 8
        radius: 4
        color: AdditionalColors.gray
    }
}

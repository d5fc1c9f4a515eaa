import QtQuick 2.15
import QtQuick.Layouts 1.15
import QtQuick.Templates 2.15 as T
import QtQuick.Controls.impl 2.15
import Fonts 1.0

// A large tile: the icon in a round badge above the caption.
T.Button {
    id: control

    implicitWidth: Math.max(implicitBackgroundWidth + leftInset + rightInset,
                            implicitContentWidth + leftPadding + rightPadding)
    implicitHeight: Math.max(implicitBackgroundHeight + topInset + bottomInset,
                             implicitContentHeight + topPadding + bottomPadding)

    padding: 32
    spacing: 24

    icon.width: 32
    icon.height: 32
    icon.color: control.down ? Qt.darker(control.palette.buttonText, 1.1) : control.palette.buttonText

    font: FontsStyle.h2

    contentItem: ColumnLayout {
        spacing: control.spacing

        Rectangle {
            Layout.preferredWidth: 72
            Layout.preferredHeight: 72
            radius: width / 2
            color: control.palette.window

            ColorImage {
                anchors.centerIn: parent
                width: control.icon.width
                height: control.icon.height
                sourceSize.width: control.icon.width
                sourceSize.height: control.icon.height
                source: control.icon.source
                color: control.icon.color
            }
        }

        Text {
            Layout.fillWidth: true
            text: control.text
            font: control.font
            color: control.palette.buttonText
            wrapMode: Text.WrapAtWordBoundaryOrAnywhere
        }
    }

    background: Rectangle {
        radius: 8
        color: control.down ? Qt.darker(control.palette.base, 1.1) : control.palette.base
    }
}

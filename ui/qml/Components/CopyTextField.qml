import QtQuick 2.15
import QtQuick.Controls 2.15
import QtQuick.Templates 2.15 as T
import QtQuick.Controls.impl 2.15

// A read-only field whose whole text goes to the clipboard with the button at its right end.
TextField {
    id: control

    readOnly: true
    rightPadding: 64

    T.AbstractButton {
        id: copyButton
        objectName: "copyButton"

        anchors.right: parent.right
        anchors.rightMargin: control.padding
        anchors.verticalCenter: parent.verticalCenter
        implicitWidth: implicitContentWidth
        implicitHeight: implicitContentHeight
        padding: 0
        focusPolicy: Qt.NoFocus

        icon.source: "qrc:/images/icons/copy.svg"
        icon.width: 14
        icon.height: 18
        icon.color: copyButton.down ? Qt.darker(control.color, 1.1) : control.color

        contentItem: ColorImage {
            source: copyButton.icon.source
            width: copyButton.icon.width
            height: copyButton.icon.height
            sourceSize.width: copyButton.icon.width
            sourceSize.height: copyButton.icon.height
            color: copyButton.icon.color
        }
        background: null

        onClicked: {
            // The field copies only what is selected, so select everything just for the copy.
            control.selectAll()
            control.copy()
            control.deselect()
        }
    }
}

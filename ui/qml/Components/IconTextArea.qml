import QtQuick 2.15
import QtQuick.Controls 2.15

// A text area drawn on the base colour.
TextArea {
    id: control

    background: Rectangle {
        radius: 8
        color: control.palette.base
    }
}

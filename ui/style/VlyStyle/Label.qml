import QtQuick 2.15
import QtQuick.Templates 2.15 as T
import Fonts 1.0

T.Label {
    id: control

    color: control.palette.windowText
    linkColor: control.palette.link
    font: FontsStyle.body
}

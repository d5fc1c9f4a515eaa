import QtQuick 2.15
import QtQuick.Controls 2.15
import Fonts 1.0

// Shown while the program starts: the name, slowly pulsing.
Pane {
    objectName: "splashView"
    padding: 0
    background: null

    Label {
        id: title
        objectName: "splashTitle"
        anchors.centerIn: parent
        text: qsTr("VLY WALLET")
        font: FontsStyle.hero

        SequentialAnimation on opacity {
            loops: Animation.Infinite
            NumberAnimation { from: 0.2; to: 1.0; duration: 1000; easing.type: Easing.InOutCubic }
            NumberAnimation { from: 1.0; to: 0.2; duration: 1000; easing.type: Easing.InOutCubic }
        }
    }
}

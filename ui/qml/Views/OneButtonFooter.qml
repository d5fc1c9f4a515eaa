import QtQuick 2.15
import QtQuick.Controls 2.15
import QtQuick.Layouts 1.15
import Elements 1.0

// A page's footer with its one button at the right.
Pane {
    id: root

    /// The button's text.
    property alias text: button.text
    /// The button's object name, by which it is found.
    property alias buttonName: button.objectName
    /// Whether the button can be pressed.
    property alias buttonEnabled: button.enabled

    /// The button was pressed.
    signal clicked()

    horizontalPadding: 40

    RowLayout {
        anchors.fill: parent

        HorizontalSpacer {}

        Button {
            id: button
            onClicked: root.clicked()
        }
    }
}

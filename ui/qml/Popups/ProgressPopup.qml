import QtQuick 2.15
import QtQuick.Controls 2.15
import QtQuick.Layouts 1.15
import Fonts 1.0

// Shows how far a long task has come, with a way to stop waiting for it.
Popup {
    id: popup

    required property string text
    /// Per cent, 0 to 100.
    required property int progress

    /// "CANCEL".
    signal rejected()

    parent: Overlay.overlay
    anchors.centerIn: parent
    modal: true
    // Keys go to the popup, so Escape closes it.
    focus: true
    width: 320
    padding: 24

    contentItem: ColumnLayout {
        objectName: "progressPopup"
        spacing: 16

        RowLayout {
            Layout.fillWidth: true
            spacing: 8

            Label {
                Layout.fillWidth: true
                text: popup.text
                elide: Text.ElideRight
            }
            Label {
                objectName: "progressText"
                text: qsTr("%1%").arg(popup.progress)
            }
        }

        ProgressBar {
            Layout.fillWidth: true
            from: 0
            to: 100
            value: popup.progress
        }

        Button {
            objectName: "cancelProgressButton"
            Layout.alignment: Qt.AlignRight
            text: qsTr("CANCEL")
            onClicked: popup.rejected()
        }
    }
}

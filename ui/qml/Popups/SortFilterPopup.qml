import QtQuick 2.15
import QtQml 2.15
import QtQuick.Controls 2.15
import QtQuick.Layouts 1.15
import Colors 1.0
import Fonts 1.0

// Chooses the status and the period that the transaction list shows.
Popup {
    id: popup

    required property var statusModel
    required property int statusModelIndex
    required property var periodModel
    required property int periodModelIndex

    /// "APPLY FILTERS": the rows chosen in the two lists.
    signal accepted(int statusIndex, int periodIndex)
    /// "CANCEL".
    signal rejected()

    parent: Overlay.overlay
    anchors.centerIn: parent
    modal: true
    // Keys go to the popup, so Escape closes it.
    focus: true
    width: 560
    topPadding: 16
    bottomPadding: 16
    leftPadding: 24
    rightPadding: 24

    background: Rectangle {
        color: PaletteActive.base
        radius: 8
    }

    contentItem: ColumnLayout {
        objectName: "sortFilterPopup"
        spacing: 16

        Label {
            text: qsTr("Filter content")
            font: FontsStyle.textMediumRegular
        }

        // Across the whole popup, paddings included.
        Rectangle {
            Layout.fillWidth: true
            Layout.leftMargin: -popup.leftPadding
            Layout.rightMargin: -popup.rightPadding
            Layout.preferredHeight: 1
            color: PaletteActive.window
        }

        ColumnLayout {
            Layout.fillWidth: true
            spacing: 8

            Label {
                text: qsTr("Status")
                font: FontsStyle.textMediumBold
            }
            ComboBox {
                id: statusBox
                objectName: "statusComboBox"
                Layout.fillWidth: true
                model: popup.statusModel
                textRole: "text"
                valueRole: "value"
                currentIndex: popup.statusModelIndex

                // Only the field takes the light fill: the drop-down list keeps the base colour,
                // or its entries would stand on the dimmed window behind.
                Binding {
                    target: statusBox.background
                    property: "color"
                    value: AdditionalColors.lightWhite
                    restoreMode: Binding.RestoreBindingOrValue
                }
            }
        }

        ColumnLayout {
            Layout.fillWidth: true
            spacing: 8

            Label {
                text: qsTr("Period")
                font: FontsStyle.textMediumBold
            }
            ComboBox {
                id: periodBox
                objectName: "periodComboBox"
                Layout.fillWidth: true
                model: popup.periodModel
                textRole: "text"
                valueRole: "value"
                currentIndex: popup.periodModelIndex

                // Only the field takes the light fill: the drop-down list keeps the base colour,
                // or its entries would stand on the dimmed window behind.
                Binding {
                    target: periodBox.background
                    property: "color"
                    value: AdditionalColors.lightWhite
                    restoreMode: Binding.RestoreBindingOrValue
                }
            }
        }

        RowLayout {
            Layout.alignment: Qt.AlignRight
            Layout.topMargin: 8
            spacing: 16

            Button {
                objectName: "applyFiltersButton"
                text: qsTr("APPLY FILTERS")
                onClicked: popup.accepted(statusBox.currentIndex, periodBox.currentIndex)
            }
            Button {
                objectName: "cancelFiltersButton"
                text: qsTr("CANCEL")
                flat: true
                palette.base: PaletteActive.mid
                onClicked: popup.rejected()
            }
        }
    }
}

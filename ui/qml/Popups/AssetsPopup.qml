import QtQuick 2.15
import QtQuick.Controls 2.15
import QtQuick.Layouts 1.15
import Colors 1.0
import Fonts 1.0
import Components 1.0

// Picks the assets to send and how many of each.
Popup {
    id: popup

    /// The send view model whose selection the rows show and change.
    required property var viewModel

    // Role number of "selectedCount" in the selection model.
    readonly property int selectedCountRole: 1256
    // The largest count one asset can be given.
    readonly property int largestCount: 2147483647

    /// "SAVE".
    signal accepted()
    /// "CANCEL".
    signal rejected()

    parent: Overlay.overlay
    anchors.centerIn: parent
    modal: true
    // Keys go to the popup, so Escape closes it.
    focus: true
    width: 560
    height: Math.min(implicitHeight, (parent ? parent.height : implicitHeight) - 100)
    padding: 16

    background: Rectangle {
        color: PaletteActive.light
        radius: 8
    }

    component DarkLine: RowLayout {
        property alias label: labelText.text
        property alias value: valueText.text
        property alias valueName: valueText.objectName

        Layout.fillWidth: true
        spacing: 16

        Label {
            id: labelText
            Layout.alignment: Qt.AlignTop
            color: PaletteActive.dark
        }
        Label {
            id: valueText
            Layout.fillWidth: true
            horizontalAlignment: Text.AlignRight
            wrapMode: Text.WrapAnywhere
            color: PaletteActive.dark
        }
    }

    contentItem: ColumnLayout {
        objectName: "assetsPopup"
        spacing: 16

        Label {
            text: qsTr("Select assets from your list")
            font: FontsStyle.textMediumRegular
            color: PaletteActive.text
        }

        Pane {
            Layout.fillWidth: true
            Layout.fillHeight: true
            Layout.leftMargin: -16
            Layout.rightMargin: -16
            padding: 0
            background: Rectangle {
                color: AdditionalColors.gray
            }

            ListView {
                id: assetsList
                objectName: "assetsPopupList"
                anchors.fill: parent
                implicitHeight: contentHeight
                clip: true
                spacing: 16
                model: popup.viewModel ? popup.viewModel.assetsSelectionModel : null

                /// Rows first to last changed, and not only in their count; the card fetcher
                /// announces a stored picture this way.
                signal picturesMayHaveChanged(int first, int last)

                Connections {
                    target: assetsList.model
                    function onDataChanged(topLeft, bottomRight, roles) {
                        // A count alone (the selection's own role) leaves the picture as it was.
                        if (roles.length !== 1 || roles[0] !== popup.selectedCountRole)
                            assetsList.picturesMayHaveChanged(topLeft.row, bottomRight.row)
                    }
                }
                header: Item { width: 1; height: 16 }
                footer: Item {
                    width: ListView.view ? ListView.view.width : 1
                    height: assetsList.count === 0 ? noAssetsText.implicitHeight + 16 : 16

                    // Without it a wallet holding no assets shows an empty box.
                    Label {
                        id: noAssetsText
                        objectName: "noAssetsText"
                        anchors.horizontalCenter: parent.horizontalCenter
                        visible: assetsList.count === 0
                        text: qsTr("This wallet holds no assets to send.")
                        color: PaletteActive.dark
                    }
                }
                ScrollIndicator.vertical: ScrollIndicator {}

                delegate: Control {
                    id: row
                    objectName: "assetsPopupRow"

                    required property var model
                    required property int index
                    required property string name
                    required property var value
                    required property var datetime
                    required property string from
                    required property int selectedCount

                    readonly property bool highlighted: selectedCount > 0

                    function select() {
                        if (row.selectedCount === 0)
                            row.model.selectedCount = 1
                    }

                    x: 24
                    width: ListView.view.width - 48
                    padding: 16

                    background: Rectangle {
                        radius: 8
                        color: row.highlighted ? PaletteActive.light : "transparent"
                        border.width: row.highlighted ? 2 : 0
                        border.color: AdditionalColors.green
                    }

                    // Below the content, so the radio button and the spin box keep their own presses.
                    MouseArea {
                        anchors.fill: parent
                        z: -1
                        onClicked: row.select()
                    }

                    contentItem: RowLayout {
                        spacing: 16

                        CardPicture {
                            objectName: "assetsPopupPicture"
                            Layout.alignment: Qt.AlignTop
                            name: row.name
                            listRow: row.index
                            list: assetsList
                        }

                        ColumnLayout {
                            Layout.fillWidth: true
                            Layout.alignment: Qt.AlignTop
                            spacing: 8

                            RowLayout {
                                Layout.fillWidth: true

                                Label {
                                    objectName: "assetsPopupName"
                                    Layout.fillWidth: true
                                    text: row.name
                                    font: FontsStyle.textMediumBold
                                    color: PaletteActive.dark
                                    elide: Text.ElideRight
                                }
                                RadioButton {
                                    objectName: "assetRadioButton"
                                    // Shows the selection; pressing it only ever selects.
                                    checkable: false
                                    checked: row.highlighted
                                    onClicked: row.select()
                                }
                            }

                            Rectangle {
                                Layout.fillWidth: true
                                Layout.preferredHeight: 1
                                color: PaletteActive.mid
                                opacity: 0.5
                            }

                            DarkLine {
                                label: qsTr("Value:")
                                value: row.value
                            }
                            DarkLine {
                                label: qsTr("Date received:")
                                value: Qt.formatDateTime(row.datetime, "yyyy.MM.dd")
                            }
                            DarkLine {
                                label: qsTr("From:")
                                value: row.from
                            }

                            SpinBox {
                                objectName: "assetCountSpinBox"
                                Layout.fillWidth: true
                                visible: row.highlighted
                                from: 0
                                // A spin box counts in int: a larger quantity held would wrap
                                // round to a negative top. The selection takes no more either.
                                to: Math.max(1, Math.min(Number(row.value), popup.largestCount))
                                stepSize: 1
                                editable: false
                                value: row.selectedCount
                                onValueModified: row.model.selectedCount = value
                            }
                        }
                    }
                }
            }
        }

        RowLayout {
            Layout.alignment: Qt.AlignHCenter
            spacing: 32

            Button {
                objectName: "saveAssetsButton"
                Layout.preferredWidth: 200
                text: qsTr("SAVE")
                enabled: popup.viewModel ? popup.viewModel.hasSelectedAssets : false
                palette.button: enabled ? PaletteActive.button : AdditionalColors.gray
                palette.buttonText: enabled ? PaletteActive.buttonText : PaletteActive.midlight
                onClicked: popup.accepted()
            }
            Button {
                objectName: "cancelAssetsButton"
                Layout.preferredWidth: 200
                text: qsTr("CANCEL")
                flat: true
                palette.base: PaletteActive.midlight
                palette.buttonText: PaletteActive.dark
                onClicked: popup.rejected()
            }
        }
    }
}

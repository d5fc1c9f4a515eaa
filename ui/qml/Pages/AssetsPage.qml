import QtQuick 2.15
import QtQuick.Controls 2.15
import QtQuick.Layouts 1.15
import Colors 1.0
import Fonts 1.0
import Components 1.0
import Views 1.0
import VlyWallet.ViewModel 1.0

// The assets the wallet holds, newest first, each with its card picture.
BasePage {
    id: page
    objectName: "assetsPage"

    readonly property var viewModel: vlyWallet ? vlyWallet.assetsViewModel : null

    leftPadding: 72

    SignalViewModel {
        id: signalViewModel
    }

    header: PageHeader {
        text: qsTr("Assets")
        onBack: signalViewModel.popFromStack()
    }

    ColumnLayout {
        anchors.fill: parent
        spacing: 16

        Label {
            objectName: "assetsCountText"
            text: qsTr("%1 assets").arg(assetsList.count)
            font: FontsStyle.textMediumRegular
            color: PaletteActive.text
        }

        ListView {
            id: assetsList
            objectName: "assetsList"
            Layout.fillWidth: true
            Layout.fillHeight: true
            clip: true
            spacing: 24
            model: page.viewModel ? page.viewModel.sortedAssetsModel : null

            /// Rows first to last changed; the card fetcher announces a stored picture this way.
            signal picturesMayHaveChanged(int first, int last)

            Connections {
                target: assetsList.model
                function onDataChanged(topLeft, bottomRight) {
                    assetsList.picturesMayHaveChanged(topLeft.row, bottomRight.row)
                }
            }

            delegate: RowLayout {
                id: row
                objectName: "assetRow"

                required property int index
                required property string name
                required property var value
                required property var datetime
                required property string from

                width: ListView.view.width
                spacing: 16

                CardPicture {
                    objectName: "assetPicture"
                    Layout.alignment: Qt.AlignTop
                    name: row.name
                    listRow: row.index
                    list: assetsList
                }

                ColumnLayout {
                    Layout.fillWidth: true
                    Layout.alignment: Qt.AlignTop
                    spacing: 16

                    Label {
                        objectName: "assetName"
                        Layout.fillWidth: true
                        text: row.name
                        font: FontsStyle.textMediumBold
                        elide: Text.ElideRight
                    }

                    Rectangle {
                        Layout.fillWidth: true
                        Layout.preferredHeight: 1
                        color: PaletteActive.mid
                        opacity: 0.5
                    }

                    ColumnLayout {
                        Layout.fillWidth: true
                        spacing: 8

                        RowLayout {
                            Layout.fillWidth: true
                            Label {
                                text: qsTr("Value:")
                                color: PaletteActive.text
                            }
                            Label {
                                objectName: "assetValue"
                                Layout.fillWidth: true
                                horizontalAlignment: Text.AlignRight
                                text: row.value
                            }
                        }

                        RowLayout {
                            Layout.fillWidth: true
                            Label {
                                text: qsTr("Date received:")
                                color: PaletteActive.text
                            }
                            Label {
                                objectName: "assetDate"
                                Layout.fillWidth: true
                                horizontalAlignment: Text.AlignRight
                                text: Qt.formatDateTime(row.datetime, "yyyy.MM.dd")
                            }
                        }

                        RowLayout {
                            Layout.fillWidth: true
                            Label {
                                Layout.alignment: Qt.AlignTop
                                text: qsTr("From:")
                                color: PaletteActive.text
                            }
                            TextEdit {
                                objectName: "assetFrom"
                                Layout.fillWidth: true
                                horizontalAlignment: Text.AlignRight
                                text: row.from
                                readOnly: true
                                selectByMouse: true
                                color: PaletteActive.windowText
                                selectionColor: PaletteActive.highlight
                                selectedTextColor: PaletteActive.highlightedText
                                font: FontsStyle.body
                                wrapMode: TextEdit.WrapAnywhere
                            }
                        }
                    }
                }
            }
        }
    }
}

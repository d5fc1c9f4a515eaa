import QtQuick 2.15
import QtQuick.Controls 2.15
import QtQuick.Controls.impl 2.15
import QtQuick.Layouts 1.15
import Colors 1.0
import Fonts 1.0
import Popups 1.0
import Views 1.0
import VlyWallet.ViewModel 1.0

// The wallet's transactions, newest first, narrowed by status, period and a search text.
BasePage {
    id: page
    objectName: "transactionsPage"

    readonly property var viewModel: vlyWallet ? vlyWallet.transactionsViewModel : null

    leftPadding: 72

    SignalViewModel {
        id: signalViewModel
    }

    // The search field starts empty, so the list must not keep the text of an earlier visit.
    Component.onCompleted: {
        if (viewModel)
            viewModel.filterText = ""
    }

    header: PageHeaderWithSearch {
        header: qsTr("Transactions")
        onBack: signalViewModel.popFromStack()
        onSearchTextChanged: {
            if (page.viewModel)
                page.viewModel.filterText = searchText
        }
        onFilter: page.openFilterPopup()
    }

    function openFilterPopup() {
        if (!viewModel)
            return
        filterPopups.open({
            statusModel: viewModel.filterStatusModel,
            statusModelIndex: viewModel.filterStatusIndex,
            periodModel: viewModel.filterPeriodModel,
            periodModelIndex: viewModel.filterPeriodIndex
        })
    }

    PopupOpener {
        id: filterPopups
        owner: page.Overlay.overlay
        popup: SortFilterPopup {
            onAccepted: function(statusIndex, periodIndex) {
                page.viewModel.filterStatusIndex = statusIndex
                page.viewModel.filterPeriodIndex = periodIndex
                close()
            }
            onRejected: close()
        }
    }

    // The badge of each status: colour, text and icon; anything else has none.
    function badgeColor(status) {
        switch (status) {
        case 0: return AdditionalColors.green
        case 1: return AdditionalColors.yellow
        case 2: return AdditionalColors.red
        default: return "transparent"
        }
    }
    function badgeText(status) {
        switch (status) {
        case 0: return qsTr("Confirmed")
        case 1: return qsTr("Pending")
        case 2: return qsTr("Denied")
        default: return ""
        }
    }
    function badgeIcon(status) {
        switch (status) {
        case 0: return "qrc:/images/icons/status_check.svg"
        case 1: return "qrc:/images/icons/status_pending.svg"
        case 2: return "qrc:/images/icons/status_denied.svg"
        default: return ""
        }
    }

    component ValueLine: RowLayout {
        property alias label: labelText.text
        property alias value: valueText.text
        property alias valueName: valueText.objectName
        property alias selectable: valueText.selectByMouse

        Layout.fillWidth: true
        spacing: 16

        Label {
            id: labelText
            Layout.alignment: Qt.AlignTop
            color: PaletteActive.text
        }
        TextEdit {
            id: valueText
            Layout.fillWidth: true
            horizontalAlignment: Text.AlignRight
            readOnly: true
            selectByMouse: false
            color: PaletteActive.windowText
            selectionColor: PaletteActive.highlight
            selectedTextColor: PaletteActive.highlightedText
            font: FontsStyle.body
            wrapMode: TextEdit.WrapAnywhere
        }
    }

    ColumnLayout {
        anchors.fill: parent
        spacing: 16

        Label {
            objectName: "transactionsCountText"
            text: qsTr("%1 transactions").arg(transactionsList.count)
            font: FontsStyle.textMediumRegular
            color: PaletteActive.text
        }

        ListView {
            id: transactionsList
            objectName: "transactionsList"
            Layout.fillWidth: true
            Layout.fillHeight: true
            clip: true
            spacing: 24
            model: page.viewModel ? page.viewModel.sortedTransactionsModel : null

            delegate: ColumnLayout {
                id: row
                objectName: "transactionRow"

                required property int status
                required property var amount
                required property var fee
                required property string transactionId
                required property string from
                required property string to
                required property var datetime

                width: ListView.view.width
                spacing: 16

                RowLayout {
                    Layout.fillWidth: true
                    spacing: 16

                    ColumnLayout {
                        Layout.fillWidth: true
                        spacing: 4

                        Label {
                            objectName: "transactionDate"
                            text: Qt.formatDateTime(row.datetime, "yyyy-MM-dd, hh:mm:ss.zzz")
                            font: FontsStyle.textMediumBold
                        }
                        Label {
                            text: qsTr("Transaction ID:")
                            font: FontsStyle.textSmallRegular
                            color: PaletteActive.text
                        }
                        TextEdit {
                            objectName: "transactionId"
                            Layout.fillWidth: true
                            text: row.transactionId
                            readOnly: true
                            selectByMouse: true
                            color: PaletteActive.windowText
                            selectionColor: PaletteActive.highlight
                            selectedTextColor: PaletteActive.highlightedText
                            font: FontsStyle.body
                            wrapMode: TextEdit.WrapAnywhere
                        }
                    }

                    Control {
                        id: badge
                        objectName: "statusBadge"
                        Layout.alignment: Qt.AlignTop
                        padding: 8

                        readonly property color badgeColor: page.badgeColor(row.status)
                        readonly property string text: page.badgeText(row.status)

                        contentItem: IconLabel {
                            spacing: 8
                            icon.source: page.badgeIcon(row.status)
                            icon.width: 16
                            icon.height: 16
                            text: badge.text
                            font: FontsStyle.body
                            color: PaletteActive.windowText
                        }
                        background: Rectangle {
                            color: "transparent"
                            radius: 8
                            border.width: 1
                            border.color: badge.badgeColor
                        }
                    }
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

                    ValueLine {
                        label: qsTr("To:")
                        value: row.to
                        valueName: "transactionTo"
                        selectable: true
                    }
                    ValueLine {
                        label: qsTr("From:")
                        value: row.from
                        valueName: "transactionFrom"
                        selectable: true
                    }
                    ValueLine {
                        label: qsTr("Amount:")
                        value: page.viewModel ? page.viewModel.amountText(row.amount) : ""
                        valueName: "transactionAmount"
                    }
                    ValueLine {
                        label: qsTr("Fee:")
                        value: page.viewModel ? page.viewModel.amountText(row.fee) : ""
                        valueName: "transactionFee"
                    }
                }
            }
        }
    }
}

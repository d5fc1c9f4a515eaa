import QtQuick 2.15
import QtQuick.Controls 2.15
import QtQuick.Layouts 1.15
import Colors 1.0
import Fonts 1.0
import Components 1.0
import Elements 1.0
import Popups 1.0
import Views 1.0
import VlyWallet.ViewModel 1.0

// Sends the native coin (tab "COINS") or chosen assets (tab "ASSETS") and shows the outcome.
// BasePage comes from this folder itself: importing its module by name would hide the folder's
// other files, and with them this page's own type and its AssetsView values.
BasePage {
    id: page
    objectName: "sendPage"

    enum AssetsView {
        AssetsSelection = 0,
        SelectedAssets = 1
    }

    /// What the assets area shows: the chooser or the chosen assets.
    property int assetsView: SendPage.AssetsSelection

    readonly property var sendViewModel: vlyWallet ? vlyWallet.sendViewModel : null
    readonly property double balance: stateMonitoring ? stateMonitoring.balanceStatus : 0
    // The lock lives in the send object, which outlives this page: a visit made while an
    // earlier one's send runs cannot start another.
    readonly property bool sending: send2_page ? send2_page.sending : false
    // Whether the running send was started on this visit; only then are its fields its own.
    property bool sentFromHere: false
    readonly property bool canSend: !sending && (tabBar.currentIndex === 0 || (sendViewModel !== null && sendViewModel.hasSelectedAssets))

    leftPadding: 72
    rightPadding: 152

    SignalViewModel {
        id: signalViewModel
    }

    header: PageHeader {
        text: qsTr("Send")
        onBack: signalViewModel.popFromStack()
    }

    // The send object keeps the texts of an earlier visit; "SEND" must only use what this
    // page shows. A selection held from before is shown, since "SEND" would send it.
    Component.onCompleted: {
        if (send2_page) {
            send2_page.coinsSendAddress = ""
            send2_page.coinsAmount = ""
            send2_page.assetsSendAddress = ""
        }
        assetsView = assetsViewAfterPopup()
    }

    // An outcome that arrived while no send page was shown waits for this one.
    StackView.onActivated: takeOutcome()

    function assetsViewAfterPopup() {
        return sendViewModel && sendViewModel.hasSelectedAssets ? SendPage.SelectedAssets : SendPage.AssetsSelection
    }

    function send() {
        if (!send2_page || !sendViewModel || !canSend)
            return
        const selected = sendViewModel.selectedAssets()
        sentFromHere = true
        if (tabBar.currentIndex === 0)
            send2_page.sendVly()
        else
            send2_page.sendAssets(selected)
    }

    // Shows the waiting outcome while this page is the one on screen; a page being left leaves
    // it for the next visit.
    function takeOutcome() {
        if (!send2_page || !send2_page.hasOutcome || StackView.status !== StackView.Active)
            return
        const outcome = send2_page.takeOutcome()
        if (outcome.success) {
            // What a user typed on this visit while an earlier send ran was not sent.
            if (sentFromHere) {
                coinsAddressField.clear()
                assetsAddressField.clear()
            }
            if (sendViewModel)
                sendViewModel.resetSelection()
        }
        sentFromHere = false
        showResult(outcome.text, outcome.success)
    }

    function showResult(message, success) {
        const results = tabBar.currentIndex === 0 ? coinsResults : assetsResults
        results.open({ text: message, success: success })
    }

    PopupOpener {
        id: coinsResults
        owner: page.Overlay.overlay
        popup: SuccessPopup {
            text: qsTr("Coins sent succesfully")
            success: true
        }
    }

    PopupOpener {
        id: assetsResults
        owner: page.Overlay.overlay
        popup: SuccessPopup {
            text: qsTr("Assets sent succesfully")
            success: true
        }
    }

    Connections {
        target: send2_page
        function onHasOutcomeChanged() {
            page.takeOutcome()
        }
    }

    Connections {
        target: page.sendViewModel
        // A selection made and then left by Escape, or kept from an earlier visit, is shown.
        function onHasSelectedAssetsChanged() {
            if (page.sendViewModel.hasSelectedAssets)
                page.assetsView = SendPage.SelectedAssets
        }
    }

    component FieldLabel: Label {
        font: FontsStyle.textMediumBold
    }

    component AddressField: TextField {
        placeholderText: qsTr("Enter wallet address")
        selectByMouse: true
        // 25 to 38 letters and digits, upper-case I and O excluded.
        validator: RegularExpressionValidator {
            regularExpression: /^[a-zA-HJ-NP-Z0-9]{25,38}$/
        }
    }

    component SumLine: RowLayout {
        property alias label: labelText.text
        property alias value: valueText.text
        property alias valueName: valueText.objectName
        property font font: FontsStyle.body

        Layout.fillWidth: true

        Label {
            id: labelText
            font: parent.font
            color: PaletteActive.text
        }
        Label {
            id: valueText
            Layout.fillWidth: true
            horizontalAlignment: Text.AlignRight
            elide: Text.ElideLeft
            font: parent.font
        }
    }

    ColumnLayout {
        anchors.fill: parent
        spacing: 24

        TabBar {
            id: tabBar
            objectName: "sendTabBar"

            TabButton {
                objectName: "coinsTabButton"
                width: implicitWidth
                text: qsTr("COINS")
            }
            TabButton {
                objectName: "assetsTabButton"
                width: implicitWidth
                text: qsTr("ASSETS")
            }
        }

        SwipeView {
            id: tabView
            objectName: "sendTabView"
            Layout.fillWidth: true
            // Measured once the layouts have settled: read inside a binding, a tab's height
            // can change under the reading while the assets area turns to another page.
            property real shownTabHeight: 0
            function measure() {
                shownTabHeight = tabBar.currentIndex === 0 ? coinsTab.implicitHeight : assetsTab.implicitHeight
            }
            Component.onCompleted: measure()
            onCurrentIndexChanged: Qt.callLater(measure)

            Layout.preferredHeight: shownTabHeight
            clip: true
            interactive: false
            currentIndex: tabBar.currentIndex

            Behavior on Layout.preferredHeight {
                NumberAnimation {
                    duration: 100
                }
            }

            ColumnLayout {
                id: coinsTab
                objectName: "coinsTab"
                onImplicitHeightChanged: Qt.callLater(tabView.measure)
                spacing: 8

                FieldLabel {
                    text: qsTr("Send to:")
                }
                AddressField {
                    id: coinsAddressField
                    objectName: "coinsAddressField"
                    Layout.fillWidth: true
                    onTextChanged: {
                        if (send2_page)
                            send2_page.coinsSendAddress = text
                    }
                }

                FieldLabel {
                    Layout.topMargin: 8
                    text: qsTr("Amount:")
                }
                TextField {
                    id: coinsAmountField
                    objectName: "coinsAmountField"
                    Layout.fillWidth: true
                    placeholderText: qsTr("Enter amount")
                    selectByMouse: true
                    // Only what the send reads as the same number: digits with at most one
                    // point and eight decimals. A locale's number validator would let through
                    // digit grouping ("1,000", which the send reads as 1), exponents and signs.
                    validator: RegularExpressionValidator {
                        regularExpression: /^[0-9]*(\.[0-9]{0,8})?$/
                    }
                    onTextChanged: {
                        if (send2_page)
                            send2_page.coinsAmount = text
                    }
                }

                Label {
                    objectName: "availableText"
                    text: qsTr("Available to send: ") + (page.sendViewModel ? page.sendViewModel.amountText(page.balance) : "") + qsTr(" VLY")
                    color: PaletteActive.text
                }

                Rectangle {
                    Layout.fillWidth: true
                    Layout.preferredHeight: 1
                    color: PaletteActive.text
                }

                SumLine {
                    label: qsTr("Send amount:")
                    value: qsTr("%1 VLY").arg(coinsAmountField.text)
                    valueName: "sendAmountText"
                }
                SumLine {
                    label: qsTr("Fee:")
                    value: qsTr("%1 VLY").arg(0)
                    valueName: "feeText"
                }
                SumLine {
                    label: qsTr("Total:")
                    value: coinsAmountField.text + qsTr(" VLY")
                    valueName: "totalText"
                    font: FontsStyle.bodyBold
                }
            }

            ColumnLayout {
                id: assetsTab
                objectName: "assetsTab"
                onImplicitHeightChanged: Qt.callLater(tabView.measure)
                spacing: 8

                FieldLabel {
                    text: qsTr("Send to:")
                }
                AddressField {
                    id: assetsAddressField
                    objectName: "assetsAddressField"
                    Layout.fillWidth: true
                    onTextChanged: {
                        if (send2_page)
                            send2_page.assetsSendAddress = text
                    }
                }

                FieldLabel {
                    Layout.topMargin: 8
                    text: qsTr("Assets:")
                }

                SwipeView {
                    id: assetsArea
                    objectName: "assetsArea"
                    Layout.fillWidth: true
                    readonly property int maximumHeight: 320

                    // From the page it is turning to, not from `currentItem`, which changes
                    // while a layout above reads this height.
                    Layout.preferredHeight: Math.min(maximumHeight, page.assetsView === SendPage.SelectedAssets ? selectedPane.implicitHeight : chooserPage.implicitHeight)
                    orientation: Qt.Vertical
                    clip: true
                    interactive: false
                    currentIndex: page.assetsView

                    Item {
                        id: chooserPage
                        implicitHeight: assetsChooser.implicitHeight

                        ComboBox {
                            id: assetsChooser
                            objectName: "assetsChooser"
                            width: parent.width
                            displayText: qsTr("Select asset")
                            // Taking the popup, the box lets it close only on presses outside
                            // itself; this popup sits in the middle of the window instead.
                            Component.onCompleted: popup.closePolicy = Popup.CloseOnEscape | Popup.CloseOnPressOutside

                            popup: AssetsPopup {
                                id: assetsPopup
                                viewModel: page.sendViewModel
                                onAccepted: {
                                    page.assetsView = page.assetsViewAfterPopup()
                                    close()
                                }
                                onRejected: {
                                    if (page.sendViewModel)
                                        page.sendViewModel.resetSelection()
                                    page.assetsView = page.assetsViewAfterPopup()
                                    close()
                                }
                            }
                        }
                    }

                    Pane {
                        id: selectedPane
                        objectName: "selectedAssetsPane"
                        padding: 16
                        background: Rectangle {
                            color: PaletteActive.base
                            radius: 8
                        }

                        RowLayout {
                            anchors.fill: parent
                            spacing: 16

                            ListView {
                                id: selectedList
                                objectName: "selectedAssetsList"
                                Layout.fillWidth: true
                                Layout.alignment: Qt.AlignTop
                                // Rows of one fixed height: the height of all of them follows
                                // from the model's row count alone. The view's own count and
                                // content height change while a layout above reads this list's
                                // height, which would feed back.
                                readonly property int rowHeight: 80 + 2 * 16
                                property int rows: model ? model.rowCount() : 0
                                readonly property real rowsHeight: rows > 0 ? rows * rowHeight + (rows - 1) * spacing : 0

                                Connections {
                                    target: selectedList.model
                                    function onRowsInserted() { selectedList.rows = selectedList.model.rowCount() }
                                    function onRowsRemoved() { selectedList.rows = selectedList.model.rowCount() }
                                    function onModelReset() { selectedList.rows = selectedList.model.rowCount() }
                                }

                                // As high as its rows while they fit the assets area; beyond
                                // that it scrolls inside the pane.
                                Layout.preferredHeight: Math.min(rowsHeight, assetsArea.maximumHeight - selectedPane.topPadding - selectedPane.bottomPadding)
                                clip: true
                                boundsBehavior: Flickable.StopAtBounds
                                spacing: 16
                                model: page.sendViewModel ? page.sendViewModel.selectedAssetsModel : null
                                ScrollIndicator.vertical: ScrollIndicator {}

                                delegate: Pane {
                                    id: selectedRow
                                    objectName: "selectedAssetRow"

                                    required property string name
                                    required property int selectedCount

                                    width: ListView.view.width
                                    height: selectedList.rowHeight
                                    padding: 16
                                    background: Rectangle {
                                        color: PaletteActive.light
                                        radius: 8
                                    }

                                    RowLayout {
                                        anchors.fill: parent
                                        spacing: 16

                                        CardPicture {
                                            name: selectedRow.name
                                            pictureWidth: 52
                                            pictureHeight: 80
                                        }
                                        Label {
                                            objectName: "selectedAssetName"
                                            Layout.fillWidth: true
                                            text: selectedRow.name
                                            color: PaletteActive.dark
                                            elide: Text.ElideRight
                                        }
                                        Rectangle {
                                            Layout.preferredWidth: 1
                                            Layout.fillHeight: true
                                            color: PaletteActive.midlight
                                        }
                                        Label {
                                            objectName: "selectedAssetCount"
                                            horizontalAlignment: Text.AlignRight
                                            text: qsTr("x%1").arg(selectedRow.selectedCount)
                                            font: FontsStyle.textLargeBold
                                            color: PaletteActive.dark
                                        }
                                    }
                                }
                            }

                            Button {
                                objectName: "editAssetsButton"
                                Layout.alignment: Qt.AlignTop
                                topPadding: 8
                                bottomPadding: 8
                                leftPadding: 12
                                rightPadding: 12
                                text: qsTr("EDIT")
                                palette.button: PaletteActive.window
                                onClicked: assetsPopup.open()
                            }
                        }
                    }
                }
            }
        }

        Button {
            objectName: "sendButton"
            Layout.preferredWidth: 200
            Layout.alignment: Qt.AlignRight
            text: qsTr("SEND")
            enabled: page.canSend
            onClicked: page.send()
        }

        VerticalSpacer {}
    }
}

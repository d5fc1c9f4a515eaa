import QtQml 2.15

// Shows each `error(message)` of `source` in a failure popup of its own.
PopupOpener {
    id: root

    /// The object whose `error(message)` signal is shown.
    property QtObject source: null

    popup: SuccessPopup {}

    readonly property Connections errors: Connections {
        target: root.source
        function onError(message) {
            root.open({ text: message, success: false })
        }
    }
}

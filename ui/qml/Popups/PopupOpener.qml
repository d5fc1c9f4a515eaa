import QtQml 2.15

// Opens popups that live only while shown: each `open` makes one from `popup`, opens it and
// destroys it once it has closed, so a screen holds no popup between its uses.
QtObject {
    id: root

    /// What each popup is made from.
    required property Component popup
    /// The object each popup belongs to; it is destroyed with it at the latest.
    required property QtObject owner

    /// Makes a popup with the given initial `properties`, opens it and returns it.
    function open(properties) {
        const made = root.popup.createObject(root.owner, properties || {})
        made.closed.connect(made.destroy)
        made.open()
        return made
    }
}

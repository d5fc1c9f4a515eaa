import QtQuick 2.15
import QtQuick.Layouts 1.15

// An asset's card picture from the card fetcher, drawn and decoded at `pictureWidth` by
// `pictureHeight` with its aspect kept. Read and decoded on the image loader's thread: the read
// waits for the cache lock, which a synchronisation pass may hold for a while.
Image {
    id: picture

    /// The asset whose card is shown.
    property string name
    /// Its row in `list`.
    property int listRow: -1
    /// A list with the signal `picturesMayHaveChanged(first, last)`: the picture is asked for
    /// again when the list names its row. Without one it is asked for once.
    property QtObject list: null
    property int pictureWidth: 90
    property int pictureHeight: 140

    function address() {
        return "image://nfc_image_provider/" + picture.name
    }

    Layout.preferredWidth: pictureWidth
    Layout.preferredHeight: pictureHeight
    asynchronous: true
    fillMode: Image.PreserveAspectFit
    sourceSize.width: pictureWidth
    sourceSize.height: pictureHeight
    source: address()

    Connections {
        target: picture.list
        function onPicturesMayHaveChanged(first, last) {
            if (picture.listRow < first || picture.listRow > last)
                return
            // Same address, new picture: only a fresh request shows it.
            picture.source = ""
            picture.source = Qt.binding(picture.address)
        }
    }
}

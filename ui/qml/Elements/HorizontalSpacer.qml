import QtQuick 2.15
import QtQuick.Layouts 1.15

// Takes up whatever width the row leaves over.
Item {
    Layout.fillWidth: true
}

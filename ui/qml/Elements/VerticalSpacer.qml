import QtQuick 2.15
import QtQuick.Layouts 1.15

// Takes up whatever height the column leaves over.
Item {
    Layout.fillHeight: true
}

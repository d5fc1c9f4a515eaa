import QtQuick 2.15
import QtQuick.Controls 2.15

// Every page starts from here: 40 pixels of room on each side.
Page {
    horizontalPadding: 40
}

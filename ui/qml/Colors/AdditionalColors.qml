pragma Singleton

import QtQuick 2.15

// Colours the application palette has no role for.
QtObject {
    readonly property color green: "#01FFA4"
    readonly property color yellow: "#E8FF27"
    readonly property color red: "#E61826"
    readonly property color blue: "#1FC9FF"
    readonly property color gray: "#F5F5F5"
    // White at alpha 26: a field fill that lets the panel behind it show.
    readonly property color lightWhite: "#1AFFFFFF"
}

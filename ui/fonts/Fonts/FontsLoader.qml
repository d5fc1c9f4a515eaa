pragma Singleton

import QtQuick 2.15

// Loads the bundled font files once; FontsStyle takes the family names from here.
QtObject {
    readonly property FontLoader archivoBlackRegular: FontLoader {
        source: "qrc:/fonts/ArchivoBlack-Regular.ttf"
    }
    readonly property FontLoader exo2Regular: FontLoader {
        source: "qrc:/fonts/Exo2-Regular.ttf"
    }
    readonly property FontLoader exo2Bold: FontLoader {
        source: "qrc:/fonts/Exo2-Bold.ttf"
    }
}

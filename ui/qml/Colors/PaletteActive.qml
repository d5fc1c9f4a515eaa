pragma Singleton

import QtQuick 2.15

// The application palette's Active colours, for items that are not controls.
SystemPalette {
    colorGroup: SystemPalette.Active
}

import QtQuick 2.15
import QtQuick.Templates 2.15 as T
import QtQuick.Controls.impl 2.15
import Fonts 1.0

// A picture with a caption beside it, drawn like a button's content but never pressed.
T.AbstractButton {
    id: control

    implicitWidth: Math.max(implicitBackgroundWidth + leftInset + rightInset,
                            implicitContentWidth + leftPadding + rightPadding)
    implicitHeight: Math.max(implicitBackgroundHeight + topInset + bottomInset,
                             implicitContentHeight + topPadding + bottomPadding)

    padding: 0
    spacing: 20
    // Shown only: no hover, no focus, and nothing in its look follows a press. It stays
    // enabled, since a disabled control draws with the palette's Disabled colours.
    hoverEnabled: false
    focusPolicy: Qt.NoFocus

    icon.width: 40
    icon.height: 32
    icon.color: control.palette.buttonText

    font.family: FontsLoader.archivoBlackRegular.name
    font.pixelSize: 24
    font.weight: Font.Normal
    font.capitalization: Font.AllUppercase

    contentItem: IconLabel {
        spacing: control.spacing
        mirrored: control.mirrored
        display: control.display
        icon: control.icon
        text: control.text
        font: control.font
        color: control.palette.buttonText
    }

    background: null
}

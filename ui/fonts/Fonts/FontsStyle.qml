pragma Singleton

import QtQuick 2.15

// The fonts of the interface. Regular and bold Exo 2 share one family name; the weight picks
// the file.
QtObject {
    readonly property font hero: Qt.font({
        family: FontsLoader.archivoBlackRegular.name, pixelSize: 80, weight: Font.Normal,
        capitalization: Font.MixedCase })
    readonly property font h2: Qt.font({
        family: FontsLoader.archivoBlackRegular.name, pixelSize: 24, weight: Font.Normal,
        capitalization: Font.AllUppercase })
    readonly property font h3: Qt.font({
        family: FontsLoader.archivoBlackRegular.name, pixelSize: 32, weight: Font.Normal,
        capitalization: Font.AllUppercase })

    readonly property font body: Qt.font({
        family: FontsLoader.exo2Regular.name, pixelSize: 14, weight: Font.Normal,
        capitalization: Font.MixedCase })
    readonly property font bodyBold: Qt.font({
        family: FontsLoader.exo2Bold.name, pixelSize: 14, weight: Font.Bold,
        capitalization: Font.MixedCase })

    readonly property font textLargeBold: Qt.font({
        family: FontsLoader.exo2Bold.name, pixelSize: 24, weight: Font.Bold,
        capitalization: Font.MixedCase })
    readonly property font textLargeRegular: Qt.font({
        family: FontsLoader.exo2Regular.name, pixelSize: 24, weight: Font.Normal,
        capitalization: Font.MixedCase })
    readonly property font textMediumBold: Qt.font({
        family: FontsLoader.exo2Bold.name, pixelSize: 16, weight: Font.Bold,
        capitalization: Font.MixedCase })
    readonly property font textMediumRegular: Qt.font({
        family: FontsLoader.exo2Regular.name, pixelSize: 16, weight: Font.Normal,
        capitalization: Font.MixedCase })
    readonly property font textSmallRegular: Qt.font({
        family: FontsLoader.exo2Regular.name, pixelSize: 12, weight: Font.Normal,
        capitalization: Font.MixedCase })

    readonly property font labelsBold: Qt.font({
        family: FontsLoader.exo2Bold.name, pixelSize: 18, weight: Font.Bold,
        capitalization: Font.AllUppercase })
    readonly property font labelsSmallBold: Qt.font({
        family: FontsLoader.exo2Bold.name, pixelSize: 14, weight: Font.Bold,
        capitalization: Font.AllUppercase })
}

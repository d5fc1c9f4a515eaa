import QtQuick 2.15
import QtQuick.Window 2.15
import QtQuick.Controls 2.15
import QtQuick.Controls.impl 2.15
import QtQuick.Templates 2.15 as T
import Fonts 1.0

T.ComboBox {
    id: control

    implicitWidth: Math.max(implicitBackgroundWidth + leftInset + rightInset,
                            implicitContentWidth + leftPadding + rightPadding)
    implicitHeight: Math.max(implicitBackgroundHeight + topInset + bottomInset,
                             implicitContentHeight + topPadding + bottomPadding,
                             implicitIndicatorHeight + topPadding + bottomPadding)

    padding: 16
    leftPadding: padding + (!control.mirrored || !indicator || !indicator.visible ? 0 : indicator.width + spacing)
    rightPadding: padding + (control.mirrored || !indicator || !indicator.visible ? 0 : indicator.width + spacing)

    font: FontsStyle.textMediumRegular

    delegate: ItemDelegate {
        id: entry
        width: ListView.view.width
        padding: 16
        text: control.textRole ? (Array.isArray(control.model) ? modelData[control.textRole] : model[control.textRole])
                               : modelData
        font: control.currentIndex === index ? FontsStyle.textMediumBold : FontsStyle.textMediumRegular
        highlighted: control.highlightedIndex === index
        hoverEnabled: control.hoverEnabled
        // The delegate colours highlighted text HighlightedText and the rest Text; the list
        // wants the opposite pairing.
        palette.text: control.palette.highlightedText
        palette.highlightedText: control.palette.windowText

        background: Rectangle {
            radius: 8
            color: entry.highlighted ? Qt.lighter(control.palette.base, 1.1) : control.palette.base
        }
    }

    indicator: ColorImage {
        x: control.mirrored ? control.padding : control.width - width - control.padding
        y: control.topPadding + (control.availableHeight - height) / 2
        width: 16
        height: 8
        sourceSize: Qt.size(16, 8)
        source: "qrc:/images/icons/chevron_down.svg"
        color: control.palette.windowText
        opacity: enabled ? 1 : 0.3
        rotation: control.popup.visible ? -180 : 0

        Behavior on rotation {
            NumberAnimation { duration: 200 }
        }
    }

    contentItem: T.TextField {
        // The bare template has no size of its own.
        implicitWidth: contentWidth + leftPadding + rightPadding
        implicitHeight: contentHeight + topPadding + bottomPadding

        leftPadding: control.mirrored ? 18 : 0
        rightPadding: control.mirrored ? 0 : 18
        topPadding: 0
        bottomPadding: 0

        text: control.editable ? control.editText : control.displayText

        enabled: control.editable
        autoScroll: control.editable
        readOnly: control.popup.visible
        inputMethodHints: control.inputMethodHints
        validator: control.validator
        selectByMouse: control.selectTextByMouse

        font: control.font
        color: control.palette.windowText
        selectionColor: control.palette.highlight
        selectedTextColor: control.palette.highlightedText
        placeholderTextColor: Color.transparent(control.palette.windowText, 0.8)
        verticalAlignment: Text.AlignVCenter

        background: Rectangle {
            visible: control.enabled && control.editable && !control.flat
            color: control.palette.base
            border.width: parent && parent.activeFocus ? 2 : 1
            border.color: parent && parent.activeFocus ? control.palette.highlight : control.palette.button
        }
    }

    background: Rectangle {
        visible: !control.flat || control.down
        radius: 8
        color: control.down ? Qt.lighter(control.palette.base, 1.2) : control.palette.base
        border.width: !control.editable && control.visualFocus ? 2 : 0
        border.color: control.palette.highlight
    }

    popup: T.Popup {
        y: control.height + 8
        width: control.width
        height: Math.min(contentItem.implicitHeight, control.Window.height - topMargin - bottomMargin)
        topMargin: 6
        bottomMargin: 6

        contentItem: ListView {
            clip: true
            implicitHeight: contentHeight
            model: control.delegateModel
            currentIndex: control.highlightedIndex
            highlightMoveDuration: 0

            T.ScrollIndicator.vertical: ScrollIndicator { }
        }

        background: Rectangle {
            radius: 8
            color: control.palette.base
        }
    }
}

import QtQuick 2.15
import QtQuick.Controls 2.15
import QtQuick.Layouts 1.15
import Fonts 1.0
import Components 1.0

// A page's title with the back button before it and, after it, a search button that swaps the
// title for a search field, and a filter button.
Pane {
    id: root

    /// The title.
    property string header: qsTr("Generic page name")
    /// Placeholder of the search field.
    property string searchPlaceholder
    /// What the search field shows; only the user changes it.
    readonly property string searchText: searchField.text

    /// The back button was pressed.
    signal back()
    /// The filter button was pressed.
    signal filter()

    horizontalPadding: 16
    verticalPadding: 0
    bottomPadding: 32
    background: null

    state: "default"
    states: [
        State {
            name: "default"
        },
        State {
            name: "searching"
        }
    ]

    RowLayout {
        anchors.fill: parent
        spacing: 16

        IconButton {
            objectName: "backButton"
            Layout.preferredWidth: 40
            Layout.preferredHeight: 40
            icon.source: "qrc:/images/icons/back.svg"
            icon.width: 20
            icon.height: 20
            onClicked: root.back()
        }

        StackLayout {
            Layout.fillWidth: true
            Layout.preferredHeight: 40
            // While searching the field runs on under the search button, which then sits
            // inside its right end.
            Layout.rightMargin: root.state === "searching" ? -56 : 0
            currentIndex: root.state === "searching" ? 1 : 0

            Label {
                objectName: "pageTitle"
                text: root.header
                font: FontsStyle.h3
                elide: Text.ElideRight
                verticalAlignment: Text.AlignVCenter
            }

            TextField {
                id: searchField
                objectName: "searchField"
                padding: 8
                rightPadding: 56
                placeholderText: root.searchPlaceholder
                selectByMouse: true

                Behavior on width {
                    NumberAnimation {
                        duration: 200
                    }
                }
            }
        }

        IconButton {
            id: searchButton
            objectName: "searchButton"
            readonly property bool searching: root.state === "searching"
            Layout.preferredWidth: searching ? 36 : 40
            Layout.preferredHeight: searching ? 36 : 40
            Layout.rightMargin: searching ? 2 : 0
            icon.source: "qrc:/images/icons/search.svg"
            icon.width: 20
            icon.height: 20
            onClicked: {
                if (searching) {
                    searchField.clear()
                    root.state = "default"
                } else {
                    searchField.forceActiveFocus()
                    root.state = "searching"
                }
            }
        }

        IconButton {
            objectName: "filterButton"
            Layout.preferredWidth: 40
            Layout.preferredHeight: 40
            icon.source: "qrc:/images/icons/filter.svg"
            icon.width: 20
            icon.height: 20
            onClicked: root.filter()
        }
    }
}

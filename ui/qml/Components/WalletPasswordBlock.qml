import QtQuick 2.15
import QtQuick.Controls 2.15
import QtQuick.Layouts 1.15
import Fonts 1.0

// "Wallet password" above the password field, as the import and open screens ask for it.
ColumnLayout {
    id: root

    /// What is typed in the field.
    readonly property alias password: field.text
    /// The field's object name, by which it is found.
    property alias fieldName: field.objectName
    /// The field's width.
    property real fieldWidth: -1

    spacing: 8

    Label {
        text: qsTr("Wallet password")
        font: FontsStyle.textLargeRegular
    }

    PasswordTextField {
        id: field
        Layout.preferredWidth: root.fieldWidth
    }
}

import QtQuick 2.15
import QtQuick.Controls 2.15

// A password field with the acceptance mark inside its right end.
TextField {
    id: control

    rightPadding: 50
    echoMode: TextInput.Password
    placeholderText: qsTr("Enter your password")
    selectByMouse: true

    Image {
        objectName: "passwordCheckImage"
        anchors.right: parent.right
        anchors.rightMargin: control.padding
        anchors.verticalCenter: parent.verticalCenter
        width: 24
        height: 24
        sourceSize.width: 24
        sourceSize.height: 24
        source: "qrc:/images/icons/password_check.svg"
        // No validator is set, so any input counts as acceptable.
        visible: control.acceptableInput
    }
}

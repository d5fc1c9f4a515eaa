import QtQuick 2.15
import QtQuick.Controls 2.15
import VlyWallet.ViewModel 1.0

// The screens before a wallet is open, on their own page stack.
Pane {
    objectName: "welcomeView"
    padding: 0
    background: null

    WelcomeViewModel {
        id: welcomeViewModel
    }

    Connections {
        target: welcomeViewModel
        function onPushToStack(page) { welcomeStack.push(page) }
        function onPopFromStack() { welcomeStack.pop() }
    }

    StackView {
        id: welcomeStack
        objectName: "welcomeStack"
        anchors.fill: parent
        initialItem: "qrc:/qml/Pages/WelcomePage.qml"
    }
}

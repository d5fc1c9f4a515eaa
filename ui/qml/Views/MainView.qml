import QtQuick 2.15
import QtQuick.Controls 2.15
import QtQuick.Layouts 1.15
import Views 1.0
import VlyWallet.ViewModel 1.0

// The open wallet's screens: their page stack beside the status panel.
Pane {
    objectName: "mainView"
    padding: 0
    rightPadding: 40
    background: null

    MainViewModel {
        id: mainViewModel
    }

    Connections {
        target: mainViewModel
        function onPushToStack(page) { mainStack.push(page) }
        function onPopFromStack() { mainStack.pop() }
    }

    RowLayout {
        anchors.fill: parent
        spacing: 40

        StackView {
            id: mainStack
            objectName: "mainStack"
            Layout.fillWidth: true
            Layout.fillHeight: true
            clip: true
            initialItem: "qrc:/qml/Pages/WalletMenuPage.qml"
        }

        StatusPanel {
            objectName: "statusPanel"
            Layout.preferredWidth: 240
            Layout.alignment: Qt.AlignTop
        }
    }
}

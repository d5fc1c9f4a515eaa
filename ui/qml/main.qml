import QtQuick 2.15
import QtQuick.Controls 2.15
import Views 1.0
import VlyWallet.ViewModel 1.0

ApplicationWindow {
    id: window
    objectName: "applicationWindow"

    title: qsTr("VLY Wallet")
    visible: true
    minimumWidth: 1024
    width: 1024
    height: 768

    ApplicationViewModel {
        id: applicationViewModel
    }

    Connections {
        target: applicationViewModel
        function onApplicationStateChanged(applicationState) {
            switch (applicationState) {
            case ApplicationViewModel.ApplicationStateUnknown:
            case ApplicationViewModel.ApplicationStateLoading:
            case ApplicationViewModel.ApplicationStateSplash:
                viewStack.replace("qrc:/qml/Views/SplashView.qml")
                break
            case ApplicationViewModel.ApplicationStateWelcome:
                viewStack.replace("qrc:/qml/Views/WelcomeView.qml")
                break
            case ApplicationViewModel.ApplicationStateMain:
                viewStack.replace("qrc:/qml/Views/MainView.qml")
                break
            default:
                // Authorization has no view of its own.
                break
            }
        }
    }

    // The header belongs to an open wallet; the welcome screens have their own titles.
    header: ApplicationHeader {
        objectName: "applicationHeader"
        opacity: applicationViewModel.applicationState === ApplicationViewModel.ApplicationStateMain ? 1 : 0
    }

    // Drawn first, so it stays behind every view.
    Image {
        objectName: "brushImage"
        anchors.bottom: parent.bottom
        width: window.width
        height: width * 306 / 1024
        sourceSize.width: width
        sourceSize.height: height
        source: "qrc:/images/brush.svg"
    }

    StackView {
        id: viewStack
        objectName: "viewStack"
        anchors.fill: parent
        initialItem: "qrc:/qml/Views/SplashView.qml"

        replaceEnter: Transition {
            NumberAnimation {
                property: "opacity"
                from: 0
                to: 1
                duration: 500
                easing.type: Easing.InCubic
            }
        }
        replaceExit: Transition {
            ParallelAnimation {
                NumberAnimation {
                    property: "opacity"
                    from: 1
                    to: 0
                    duration: 500
                    easing.type: Easing.OutCubic
                }
                NumberAnimation {
                    property: "scale"
                    from: 1
                    to: 1.1
                    duration: 500
                    easing.type: Easing.OutCubic
                }
            }
        }
    }
}

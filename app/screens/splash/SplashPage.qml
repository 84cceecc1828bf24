import QtQuick
import QtQuick.Controls
import VeltPos.Widgets
import VeltPos.Screens

// The first screen of every start: the logo while the start-up data loads, then the next screen.
Page {
    id: page
    objectName: "splashPage"

    property bool routed: false
    readonly property bool readyToRoute: splashState.phase === SplashState.Completed && !routed

    background: Rectangle {
        color: "white"
    }

    SplashState {
        id: splashState
    }

    Image {
        objectName: "splashLogo"
        visible: splashState.phase !== SplashState.Error
        anchors.horizontalCenter: parent.horizontalCenter
        y: 200
        width: splashState.logoSize(page.width)
        height: width
        source: "qrc:/assets/images/logo.png"
        fillMode: Image.PreserveAspectCrop
    }

    BusyIndicator {
        objectName: "splashProgress"
        visible: splashState.phase !== SplashState.Error
        running: visible
        anchors.horizontalCenter: parent.horizontalCenter
        anchors.bottom: parent.bottom
        anchors.bottomMargin: 100
    }

    ErrorPanel {
        visible: splashState.phase === SplashState.Error
        message: splashState.errorMessage
    }

    Button {
        objectName: "splashTryAgain"
        visible: splashState.phase === SplashState.Error
        text: Tr.text("tryAgain")
        anchors.horizontalCenter: parent.horizontalCenter
        anchors.bottom: parent.bottom
        anchors.bottomMargin: 100
        onClicked: splashState.tryAgain()
    }

    // The next screen replaces this one once the frame showing the completed data is out.
    onReadyToRouteChanged: if (readyToRoute && page.Window.window)
        page.Window.window.update()

    Connections {
        target: page.Window.window
        enabled: page.readyToRoute
        function onFrameSwapped() {
            page.routed = true;
            Navigator.replace(splashState.goToLoginPage());
        }
    }
}

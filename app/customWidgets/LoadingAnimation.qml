import QtQuick
import Qt.labs.lottieqt

// The loading animation, played in a loop while it is shown. A playing animation asks the window for
// a new frame thirty times a second even when hidden, which kept a core busy on an idle till; this
// player starts only by autoPlay, so it exists only while shown.
Item {
    id: root
    width: 50
    height: 50

    Loader {
        anchors.fill: parent
        active: root.visible
        sourceComponent: LottieAnimation {
            objectName: "loadingAnimation"
            source: "qrc:/assets/animations/loading.json"
            loops: LottieAnimation.Infinite
            autoPlay: true
        }
    }
}

import QtQuick
import Qt.labs.lottieqt

// The loading animation, played in a loop.
LottieAnimation {
    objectName: "loadingAnimation"
    width: 50
    height: 50
    source: "qrc:/assets/animations/loading.json"
    loops: LottieAnimation.Infinite
    autoPlay: true
}

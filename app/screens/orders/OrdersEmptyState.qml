import QtQuick
import QtQuick.Controls
import Qt.labs.lottieqt
import VeltPos.Widgets

// No order in the selected tab. The animation plays once, so an idle till does not keep drawing it.
Item {

    Column {
        anchors.centerIn: parent
        spacing: 12
        Loader {
            anchors.horizontalCenter: parent.horizontalCenter
            width: 160
            height: 160
            active: parent.visible
            sourceComponent: LottieAnimation {
                source: "qrc:/assets/animations/empty_order_list.json"
                autoPlay: true
            }
        }
        Label {
            anchors.horizontalCenter: parent.horizontalCenter
            text: Tr.text("noOrders")
            font.pixelSize: 24
            font.bold: true
            horizontalAlignment: Text.AlignHCenter
        }
    }
}

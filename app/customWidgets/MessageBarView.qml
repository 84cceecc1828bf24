import QtQuick
import VeltPos.Constants
import VeltPos.Widgets

// Where MessageBar shows its one bar: across the bottom of the window, above every page and above
// the page's own bottom bar, whose main button stays in sight. Taps go through to the page.
Rectangle {
    id: root
    objectName: "messageBar"
    // The height of the current page's bottom bar.
    property real bottomInset: 0
    anchors.left: parent.left
    anchors.right: parent.right
    anchors.bottom: parent.bottom
    anchors.bottomMargin: bottomInset
    height: label.implicitHeight + 28
    visible: MessageBar.shown
    color: MessageBar.color
    z: 1000

    Text {
        id: label
        objectName: "messageBarText"
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.verticalCenter: parent.verticalCenter
        anchors.leftMargin: 16
        anchors.rightMargin: 16
        text: MessageBar.text
        textFormat: Text.PlainText
        color: "white"
        font.pixelSize: 14
        wrapMode: Text.Wrap
    }
}

import QtQuick
import VeltPos.Constants
import VeltPos.Widgets

// Where MessageBar shows its one bar: across the bottom of the window, above every page.
Rectangle {
    id: root
    objectName: "messageBar"
    anchors.left: parent.left
    anchors.right: parent.right
    anchors.bottom: parent.bottom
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

    MouseArea {
        // Keeps taps on the bar from reaching the page below.
        anchors.fill: parent
    }
}

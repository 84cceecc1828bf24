import QtQuick
import QtQuick.Controls
import VeltPos.Widgets

// One key of the cart keypad: a flat box with a centred label, filled with the accent colour when
// it stands for the current mode.
Button {
    id: key

    property bool filled: false

    topInset: 0
    bottomInset: 0
    leftInset: 0
    rightInset: 0
    padding: 0
    focusPolicy: Qt.NoFocus

    background: Rectangle {
        color: key.filled ? CommonColors.backgroundColor : (key.down ? "#EEEEEE" : "white")
        border.color: "#E0E0E0"
        border.width: 1
    }

    contentItem: Label {
        text: key.text
        color: key.filled ? "white" : "black"
        font.pixelSize: 20
        horizontalAlignment: Text.AlignHCenter
        verticalAlignment: Text.AlignVCenter
        elide: Text.ElideRight
    }
}

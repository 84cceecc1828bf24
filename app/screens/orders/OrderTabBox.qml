import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material

// One of the two upload-state tabs: accent filled with white text when selected, white otherwise.
Rectangle {
    id: box
    property alias text: label.text
    property bool selected: false
    signal tapped

    implicitHeight: 35
    color: selected ? Material.accentColor : "white"
    border.color: Material.accentColor
    border.width: 1

    Label {
        id: label
        anchors.centerIn: parent
        color: box.selected ? "white" : "black"
        textFormat: Text.PlainText
    }
    MouseArea {
        anchors.fill: parent
        onClicked: box.tapped()
    }
    Accessible.role: Accessible.PageTab
    Accessible.name: label.text
}

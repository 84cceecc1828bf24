import QtQuick
import VeltPos.Constants

// Stands for a request that failed: the heading and, below it, the message when there is one.
Item {
    id: root
    anchors.fill: parent

    property string message

    Rectangle {
        objectName: "errorPanel"
        anchors.centerIn: parent
        width: Math.max(0, root.width - 100)
        height: column.implicitHeight + 32
        radius: 15
        color: "white"

        Column {
            id: column
            anchors.centerIn: parent
            width: parent.width - 32
            spacing: 20

            Text {
                objectName: "errorPanelHeading"
                anchors.horizontalCenter: parent.horizontalCenter
                text: "error"
                font.bold: true
                font.pixelSize: 14
                color: "black"
            }

            Text {
                objectName: "errorPanelMessage"
                width: parent.width
                visible: root.message.length > 0
                text: root.message
                textFormat: Text.PlainText
                font.pixelSize: 14
                horizontalAlignment: Text.AlignHCenter
                wrapMode: Text.Wrap
            }
        }
    }
}

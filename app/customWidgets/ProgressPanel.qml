import QtQuick
import VeltPos.Constants

// Stands for a request that is loading: centred, 50 from the left and right edges.
Item {
    id: root
    anchors.fill: parent

    Rectangle {
        objectName: "progressPanel"
        anchors.centerIn: parent
        width: Math.max(0, root.width - 100)
        height: row.implicitHeight + 32
        radius: 15
        color: CommonColors.cardColor

        Row {
            id: row
            anchors.centerIn: parent
            spacing: 20

            LoadingAnimation {
                anchors.verticalCenter: parent.verticalCenter
            }

            Text {
                objectName: "progressPanelText"
                anchors.verticalCenter: parent.verticalCenter
                text: "Loading ..."
                font.pixelSize: 14
            }
        }
    }
}

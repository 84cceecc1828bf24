import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import VeltPos.Widgets

// One shop: its name, the agent, the buttons the server allows and its status badge.
Item {
    id: card

    required property int index
    required property string name
    required property string agentName
    required property bool showNew
    required property bool showResume
    required property string status

    signal opened

    objectName: "shopCard_" + index
    implicitHeight: content.implicitHeight + 2 * 12 + 32

    Rectangle {
        anchors.fill: parent
        anchors.margins: 12
        radius: 4
        color: "white"
        border.color: "#1F000000"

        MouseArea {
            objectName: "shopCardArea_" + card.index
            anchors.fill: parent
            onClicked: card.opened()
        }

        RowLayout {
            id: content
            anchors.fill: parent
            anchors.margins: 16

            ColumnLayout {
                Layout.fillWidth: true
                Layout.alignment: Qt.AlignVCenter
                Label {
                    Layout.fillWidth: true
                    text: card.name
                    textFormat: Text.PlainText
                    font.bold: true
                    font.pixelSize: 26
                    elide: Text.ElideRight
                }
                Label {
                    Layout.fillWidth: true
                    text: card.agentName
                    textFormat: Text.PlainText
                    elide: Text.ElideRight
                }
                RowLayout {
                    Button {
                        objectName: "newButton_" + card.index
                        visible: card.showNew
                        text: Tr.text("newTitle")
                        highlighted: true
                        onClicked: card.opened()
                    }
                    Button {
                        objectName: "resumeButton_" + card.index
                        visible: card.showResume
                        text: Tr.text("resume")
                        highlighted: true
                        onClicked: card.opened()
                    }
                }
            }

            Rectangle {
                objectName: "statusBadge_" + card.index
                visible: card.status.length > 0
                Layout.alignment: Qt.AlignTop
                implicitWidth: badgeText.implicitWidth + 12
                implicitHeight: badgeText.implicitHeight + 6
                radius: 4
                color: Material.color(Material.Green)

                Label {
                    id: badgeText
                    anchors.centerIn: parent
                    text: card.status
                    textFormat: Text.PlainText
                    color: "white"
                    font.pixelSize: 12
                }
            }
        }
    }
}

import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts

// One stored order in the list: its name, a crossed-out network while it is not uploaded, its date.
ItemDelegate {
    id: card
    objectName: "orderCard_" + index
    property bool selected: false
    signal tapped

    required property int index
    required property string name
    required property string dateLine
    required property bool offline

    implicitHeight: 64
    background: Rectangle {
        color: card.selected ? "#E0F2F1" : "white"
        border.color: "#EEEEEE"
    }
    onClicked: card.tapped()

    contentItem: ColumnLayout {
        spacing: 4
        RowLayout {
            Layout.fillWidth: true
            Label {
                Layout.fillWidth: true
                text: card.name
                font.bold: true
                color: "black"
                elide: Text.ElideRight
                textFormat: Text.PlainText
            }
            Image {
                objectName: "offlineSymbol"
                visible: card.offline
                Layout.preferredWidth: 20
                Layout.preferredHeight: 20
                source: "qrc:/assets/images/icon_network_off.png"
            }
        }
        Label {
            Layout.fillWidth: true
            text: card.dateLine
            color: "#616161"
            elide: Text.ElideRight
            textFormat: Text.PlainText
        }
    }
}

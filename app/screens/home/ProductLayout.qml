import QtQuick
import QtQuick.Controls
import VeltPos.Widgets

// One product tile: picture, name and the price with its unit, in a white card.
Item {
    id: tile

    required property string displayName
    required property string priceText
    required property string imageUrl

    signal tapped

    Rectangle {
        id: card
        anchors.fill: parent
        anchors.margins: 4
        radius: 8
        color: "white"
        border.color: "#1F000000"
        clip: true

        Column {
            anchors.fill: parent
            anchors.margins: 1
            spacing: 4

            ImageView {
                width: parent.width
                height: 130
                address: tile.imageUrl
            }

            Label {
                objectName: "tileName"
                width: parent.width
                leftPadding: 8
                rightPadding: 8
                text: tile.displayName
                textFormat: Text.PlainText
                elide: Text.ElideRight
            }

            Label {
                objectName: "tilePrice"
                width: parent.width
                leftPadding: 8
                rightPadding: 8
                text: tile.priceText
                textFormat: Text.PlainText
                font.bold: true
                elide: Text.ElideRight
            }
        }
    }

    MouseArea {
        anchors.fill: parent
        onClicked: tile.tapped()
    }
}

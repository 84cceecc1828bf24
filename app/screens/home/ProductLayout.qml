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

            // The picture takes the height the texts leave, so a tall tile is no empty card.
            ImageView {
                objectName: "tilePicture"
                width: parent.width
                height: Math.max(48, parent.height - nameLabel.height - priceLabel.height - 2 * parent.spacing - 4)
                address: tile.imageUrl
                fillMode: Image.PreserveAspectCrop
            }

            Label {
                id: nameLabel
                objectName: "tileName"
                width: parent.width
                leftPadding: 8
                rightPadding: 8
                text: tile.displayName
                textFormat: Text.PlainText
                elide: Text.ElideRight
            }

            Label {
                id: priceLabel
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

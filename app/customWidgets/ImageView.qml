import QtQuick
import VeltPos.Constants
import VeltPos.Widgets

// A picture from the network that always fills its box. The placeholder shows while the picture is
// fetched and stays, at the same size, when the address is empty or fetching or decoding fails.
Item {
    id: root

    property var address
    readonly property bool pictureShown: picture.status === Image.Ready

    Image {
        id: placeholder
        objectName: "imageViewPlaceholder"
        anchors.fill: parent
        source: ImageViewRules.placeholder()
        fillMode: Image.Stretch
        visible: !root.pictureShown || picture.opacity < 1
    }

    Image {
        id: picture
        objectName: "imageViewPicture"
        anchors.fill: parent
        source: ImageViewRules.pictureSource(root.address)
        fillMode: Image.Stretch
        asynchronous: true
        visible: root.pictureShown
        opacity: root.pictureShown ? 1 : 0

        Behavior on opacity {
            NumberAnimation {
                duration: 300
            }
        }
    }
}

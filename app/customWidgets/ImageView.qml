import QtQuick
import VeltPos.Constants
import VeltPos.Widgets

// A picture from the network that always fills its box. The placeholder shows while the picture is
// fetched and stays, at the same size, when the address is empty or fetching or decoding fails.
Item {
    id: root

    property var address
    // Stretched to the box unless the user of the view asks for cropping (tiles of any shape).
    property int fillMode: Image.Stretch
    readonly property bool pictureShown: picture.status === Image.Ready

    Image {
        id: placeholder
        objectName: "imageViewPlaceholder"
        anchors.fill: parent
        source: ImageViewRules.placeholder()
        fillMode: root.fillMode
        // Drawn for the box it fills, not enlarged from a small bitmap.
        sourceSize: Qt.size(Math.ceil(root.width), Math.ceil(root.height))
        smooth: true
        visible: !root.pictureShown || picture.opacity < 1
    }

    Image {
        id: picture
        objectName: "imageViewPicture"
        anchors.fill: parent
        source: ImageViewRules.pictureSource(root.address)
        fillMode: root.fillMode
        smooth: true
        mipmap: true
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

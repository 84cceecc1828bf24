import QtQuick
import QtQuick.Controls
import VeltPos.Constants

// The modal "Please wait" indicator; tapping does not close it.
Popup {
    // Popups take their font from the window, not the page: labels as written here too.
    font.capitalization: Font.MixedCase
    id: root
    objectName: "progressDialog"
    modal: true
    closePolicy: Popup.NoAutoClose
    anchors.centerIn: Overlay.overlay
    width: 120
    height: 120
    padding: 0

    Overlay.modal: Rectangle {
        objectName: "progressDialogDim"
        color: Qt.rgba(0, 0, 0, 0.3)
    }

    enter: Transition {
        NumberAnimation {
            property: "opacity"
            from: 0
            to: 1
            duration: 50
        }
    }

    background: Rectangle {
        color: "white"
        radius: 12
    }

    contentItem: Item {
        Column {
            anchors.centerIn: parent
            spacing: 8

            LoadingAnimation {
                anchors.horizontalCenter: parent.horizontalCenter
            }

            Text {
                objectName: "progressDialogText"
                anchors.horizontalCenter: parent.horizontalCenter
                text: "Please wait"
                horizontalAlignment: Text.AlignHCenter
                color: CommonColors.grey
                font.pixelSize: 14
            }
        }
    }
}

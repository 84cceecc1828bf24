import QtQuick
import QtQuick.Controls
import QtQuick.Layouts

// The customer and payment buttons of the keypad row: an icon above a centred text of at most
// four lines.
Button {
    id: button

    property url iconSource

    topInset: 0
    bottomInset: 0
    leftInset: 0
    rightInset: 0
    padding: 4
    focusPolicy: Qt.NoFocus

    background: Rectangle {
        color: button.down ? "#EEEEEE" : "white"
        border.color: "#E0E0E0"
        border.width: 1
    }

    contentItem: ColumnLayout {
        spacing: 4
        Item {
            Layout.fillHeight: true
        }
        Image {
            Layout.alignment: Qt.AlignHCenter
            Layout.preferredWidth: 32
            Layout.preferredHeight: 32
            source: button.iconSource
            sourceSize: Qt.size(64, 64)
            fillMode: Image.PreserveAspectFit
        }
        Label {
            Layout.fillWidth: true
            text: button.text
            textFormat: Text.PlainText
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.Wrap
            maximumLineCount: 4
            elide: Text.ElideRight
        }
        Item {
            Layout.fillHeight: true
        }
    }
}

import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import VeltPos.Widgets

// Why the till could not start, for whoever started it from a desktop icon.
Item {
    id: root
    objectName: "startFailure"
    anchors.fill: parent

    required property string message

    signal closeClicked

    ColumnLayout {
        anchors.centerIn: parent
        width: Math.min(root.width - 48, 560)
        spacing: 24

        Label {
            objectName: "startFailureText"
            Layout.fillWidth: true
            text: root.message
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            font.pixelSize: 18
        }
        Button {
            objectName: "startFailureClose"
            Layout.alignment: Qt.AlignRight
            text: Tr.text("close")
            font.capitalization: Font.MixedCase
            onClicked: root.closeClicked()
        }
    }
}

pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import VeltPos.Widgets
import VeltPos.Screens

// The keys of the screen behind it, as its ShortcutKeys lists them; Escape or a tap outside closes it.
Popup {
    id: overlay
    objectName: "keyHelp"

    required property ShortcutKeys keys
    property var rows: []

    parent: Overlay.overlay
    anchors.centerIn: parent
    width: parent ? Math.min(parent.width - 32, 520) : 520
    height: parent ? Math.min(implicitHeight, parent.height - 32) : implicitHeight
    modal: true
    focus: true
    padding: 20
    font.capitalization: Font.MixedCase
    onAboutToShow: rows = keys.helpRows()

    contentItem: ColumnLayout {
        spacing: 10

        Label {
            objectName: "keyHelpTitle"
            Layout.fillWidth: true
            text: Tr.text("keysHelpTitle")
            font.pixelSize: 20
            font.bold: true
            elide: Text.ElideRight
        }

        ListView {
            objectName: "keyHelpList"
            Layout.fillWidth: true
            Layout.fillHeight: true
            Layout.preferredHeight: contentHeight
            clip: true
            interactive: contentHeight > height
            spacing: 6
            model: overlay.rows
            delegate: RowLayout {
                id: row
                required property var modelData
                required property int index
                width: ListView.view.width
                spacing: 12

                Rectangle {
                    Layout.preferredWidth: 150
                    Layout.preferredHeight: keyLabel.implicitHeight + 8
                    radius: 4
                    color: "#F5F5F5"
                    border.color: "#BDBDBD"
                    Label {
                        id: keyLabel
                        objectName: "keyHelpKeys_" + row.index
                        anchors.centerIn: parent
                        width: parent.width - 8
                        horizontalAlignment: Text.AlignHCenter
                        text: row.modelData.keys
                        textFormat: Text.PlainText
                        font.bold: true
                        elide: Text.ElideRight
                    }
                }
                Label {
                    objectName: "keyHelpText_" + row.index
                    Layout.fillWidth: true
                    text: row.modelData.text
                    textFormat: Text.PlainText
                    wrapMode: Text.Wrap
                }
            }
        }
    }
}

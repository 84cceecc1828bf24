import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import VeltPos.Widgets

// One customer of the selection list: one line with a small edit button on a tablet, three lines
// with an edit control below elsewhere. The selected row stands out on the accent colour.
ItemDelegate {
    id: row
    objectName: "customerRow_" + index

    required property int index
    required property string name
    required property string street
    required property string phone
    property bool tablet: false
    property bool selected: false

    signal tapped()
    signal editRequested()

    readonly property color textColor: selected ? "white" : Material.foreground

    padding: 8
    background: Rectangle {
        color: row.selected ? Material.accentColor : "white"
    }
    onClicked: row.tapped()

    contentItem: Loader {
        sourceComponent: row.tablet ? tabletLine : threeLines
    }

    Component {
        id: tabletLine
        RowLayout {
            spacing: 8
            Label {
                objectName: "customerName_" + row.index
                Layout.fillWidth: true
                Layout.preferredWidth: 1
                text: row.name
                textFormat: Text.PlainText
                color: row.textColor
                elide: Text.ElideRight
            }
            Label {
                Layout.fillWidth: true
                Layout.preferredWidth: 1
                text: row.street
                textFormat: Text.PlainText
                color: row.textColor
                elide: Text.ElideRight
            }
            Label {
                Layout.fillWidth: true
                Layout.preferredWidth: 1
                text: row.phone
                textFormat: Text.PlainText
                color: row.textColor
                elide: Text.ElideRight
            }
            ToolButton {
                objectName: "customerEdit_" + row.index
                Layout.preferredWidth: 32
                Layout.preferredHeight: 32
                icon.source: "qrc:/assets/images/icon_edit.png"
                icon.color: row.textColor
                Accessible.name: Tr.text("edit")
                onClicked: row.editRequested()
            }
        }
    }

    Component {
        id: threeLines
        ColumnLayout {
            spacing: 2
            Label {
                objectName: "customerName_" + row.index
                Layout.fillWidth: true
                text: row.name
                textFormat: Text.PlainText
                font.bold: true
                color: row.textColor
                elide: Text.ElideRight
            }
            Label {
                Layout.fillWidth: true
                text: row.street
                textFormat: Text.PlainText
                color: row.textColor
                elide: Text.ElideRight
            }
            Label {
                Layout.fillWidth: true
                text: row.phone
                textFormat: Text.PlainText
                color: row.textColor
                elide: Text.ElideRight
            }
            Rectangle {
                Layout.fillWidth: true
                Layout.preferredHeight: 1
                color: "#1F000000"
            }
            AbstractButton {
                objectName: "customerEdit_" + row.index
                Layout.alignment: Qt.AlignHCenter
                Accessible.name: Tr.text("edit")
                onClicked: row.editRequested()
                contentItem: RowLayout {
                    spacing: 4
                    Image {
                        Layout.preferredWidth: 18
                        Layout.preferredHeight: 18
                        source: "qrc:/assets/images/icon_edit.png"
                    }
                    Label {
                        text: Tr.text("edit")
                        font.bold: true
                        color: row.textColor
                    }
                }
            }
        }
    }
}

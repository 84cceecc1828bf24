import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import VeltPos.Widgets
import VeltPos.Screens

// The stored customers; a tap hands the customer back to whoever opened the page, going back hands
// back nothing.
Page {
    id: page
    objectName: "customerSelectionPage"

    header: ToolBar {
        RowLayout {
            anchors.fill: parent
            ToolButton {
                objectName: "customerBackButton"
                text: "\u2039"
                font.pixelSize: 28
                Accessible.name: "back"
                onClicked: Navigator.pop()
            }
            Label {
                Layout.fillWidth: true
                text: Tr.text("customer")
                font.pixelSize: 20
                elide: Text.ElideRight
            }
        }
    }

    ListView {
        id: list
        objectName: "customerList"
        anchors.fill: parent
        clip: true
        model: CustomerListModel {}
        delegate: ItemDelegate {
            required property int index
            required property string name
            required property string customer
            objectName: "customerRow_" + index
            width: list.width
            text: name
            contentItem: Label { text: parent ? parent.text : ""; textFormat: Text.PlainText; elide: Text.ElideRight; verticalAlignment: Text.AlignVCenter }
            onClicked: Navigator.pop(customer)
        }
    }
}

import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import VeltPos.Widgets

// Stands for the receipt page until the receipt can be built: says so, and goes back.
Page {
    id: page
    objectName: "invoicePrintPage"

    // The order and its customer as JSON text.
    property string order
    property string customer

    header: ToolBar {
        RowLayout {
            anchors.fill: parent
            ToolButton {
                objectName: "invoiceBackButton"
                text: "\u2039"
                font.pixelSize: 28
                Accessible.name: "back"
                onClicked: Navigator.pop()
            }
            Label {
                Layout.fillWidth: true
                text: Tr.text("invoice")
                font.pixelSize: 20
                elide: Text.ElideRight
            }
        }
    }

    Label {
        objectName: "receiptNotAvailable"
        anchors.centerIn: parent
        width: parent.width - 48
        horizontalAlignment: Text.AlignHCenter
        wrapMode: Text.WordWrap
        text: Tr.text("receiptNotAvailable")
    }
}

import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import VeltPos.Widgets
import VeltPos.Screens

// The detail of an order as a page of its own, for the narrow layout, with its print button.
Page {
    id: page
    objectName: "orderDetailPage"

    property alias index: detail.index

    header: TitleBar {
        RowLayout {
            anchors.fill: parent
            ToolButton {
                objectName: "orderDetailBackButton"
                text: "\u2039"
                font.pixelSize: 28
                Accessible.name: "back"
                onClicked: Navigator.pop()
            }
            Label {
                Layout.fillWidth: true
                text: Tr.text("orderDetails")
                font.pixelSize: 20
                elide: Text.ElideRight
            }
        }
    }

    OrderDetail {
        id: detail
        anchors.fill: parent
    }

    RoundButton {
        objectName: "orderPrintButton"
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        anchors.margins: 16
        width: 56
        height: 56
        Material.background: Material.accentColor
        icon.source: "qrc:/assets/images/icon_print.png"
        icon.color: "white"
        Accessible.name: "print"
        onClicked: detail.print()
    }
}

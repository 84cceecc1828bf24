import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import VeltPos.Widgets
import VeltPos.Screens

// The detail of one stored order: upload again while offline, the order, date and customer, the
// payment rows and the products sold.
Item {
    id: root
    objectName: "orderDetail"

    property alias index: detail.index
    property bool wide: false

    function reload() {
        detail.reload();
    }
    function print() {
        detail.print();
    }

    OrderDetailState {
        id: detail
    }

    ColumnLayout {
        anchors.fill: parent
        anchors.margins: 16
        spacing: 0

        Button {
            objectName: "syncOrderButton"
            visible: detail.offline
            enabled: !detail.syncing
            text: Tr.text("syncOrder")
            Material.background: Material.accentColor
            Material.foreground: "white"
            onClicked: detail.syncOrder()
        }
        Label {
            objectName: "orderRefusalLine"
            Layout.fillWidth: true
            visible: text.length > 0
            text: detail.refusal
            textFormat: Text.PlainText
            wrapMode: Text.WordWrap
            color: "#C62828"
        }

        GridLayout {
            Layout.fillWidth: true
            columns: root.wide ? 2 : 1
            columnSpacing: 16
            Label {
                objectName: "orderNameLine"
                Layout.fillWidth: root.wide
                text: Tr.text("order") + ":           " + detail.orderName
                font.pixelSize: 18
                textFormat: Text.PlainText
            }
            Label {
                objectName: "orderDateLine"
                text: Tr.text("date") + ":            " + detail.creationDate
                textFormat: Text.PlainText
            }
        }

        Item {
            Layout.preferredHeight: 16
        }

        Label {
            objectName: "orderCustomerLine"
            text: Tr.text("customer") + ":   " + detail.customerName
            textFormat: Text.PlainText
        }

        Label {
            Layout.topMargin: 26
            text: Tr.text("paymentDetails")
            font.bold: true
            font.pixelSize: 16
        }
        Rectangle {
            Layout.fillWidth: true
            Layout.preferredHeight: 1
            color: "#9E9E9E"
        }

        Repeater {
            model: [{
                    "key": "amountPaidByCustomer",
                    "value": detail.amountPaid
                }, {
                    "key": "amountReturned",
                    "value": detail.amountReturned
                }, {
                    "key": "totalAmount",
                    "value": detail.totalAmount
                }]
            delegate: RowLayout {
                required property var modelData
                Layout.fillWidth: true
                Layout.topMargin: 6
                Label {
                    Layout.fillWidth: true
                    text: Tr.text(modelData.key) + ":"
                }
                Label {
                    objectName: "orderAmount_" + modelData.key
                    text: modelData.value
                    font.bold: true
                    textFormat: Text.PlainText
                }
            }
        }

        Label {
            Layout.topMargin: 26
            text: Tr.text("productDetails")
            font.bold: true
            font.pixelSize: 16
        }
        Rectangle {
            Layout.fillWidth: true
            Layout.preferredHeight: 1
            color: "#E0E0E0"
        }

        ListView {
            id: lines
            objectName: "orderLines"
            Layout.fillWidth: true
            Layout.fillHeight: true
            clip: true
            model: detail.lines
            delegate: Item {
                required property var modelData
                width: lines.width
                height: Math.max(picture.height, texts.implicitHeight) + 9
                ImageView {
                    id: picture
                    anchors.left: parent.left
                    anchors.top: parent.top
                    anchors.topMargin: 4
                    width: root.Window.width * 0.2
                    height: root.Window.height * 0.09
                    address: modelData.image
                }
                Column {
                    id: texts
                    anchors.left: picture.right
                    anchors.leftMargin: 16
                    anchors.right: parent.right
                    anchors.top: parent.top
                    anchors.topMargin: 4
                    Label {
                        width: parent.width
                        text: modelData.name
                        font.bold: true
                        font.pixelSize: 16
                        elide: Text.ElideRight
                        textFormat: Text.PlainText
                    }
                    Label {
                        text: Tr.text("unitPrice") + ":  " + modelData.unitPrice
                        textFormat: Text.PlainText
                    }
                    Label {
                        text: Tr.text("quantity") + ":    " + modelData.qty
                        textFormat: Text.PlainText
                    }
                }
                Rectangle {
                    anchors.bottom: parent.bottom
                    width: parent.width
                    height: 1
                    color: "#E0E0E0"
                }
            }
        }
    }
}

import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import VeltPos.Widgets
import VeltPos.Screens

// The sale is done: who sold it, to whom, which order; then a new order or the receipt.
Page {
    id: page
    objectName: "orderConfirmPage"

    property alias order: confirmState.order
    property alias customer: confirmState.customer

    OrderConfirmState {
        id: confirmState
    }

    ColumnLayout {
        anchors.centerIn: parent
        width: parent.width - 100
        spacing: 0

        Label {
            objectName: "confirmCheckMark"
            Layout.alignment: Qt.AlignHCenter
            text: "\u2714"
            font.pixelSize: 60
            color: Material.accent
            horizontalAlignment: Text.AlignHCenter
            verticalAlignment: Text.AlignVCenter
            Layout.preferredWidth: 90
            Layout.preferredHeight: 90
            background: Rectangle {
                radius: 45
                color: "transparent"
                border.color: Material.accent
                border.width: 6
            }
        }
        Item {
            Layout.preferredHeight: 20
        }
        Label {
            objectName: "confirmCashier"
            Layout.fillWidth: true
            horizontalAlignment: Text.AlignHCenter
            text: confirmState.cashierLine
            textFormat: Text.PlainText
            font.bold: true
        }
        Label {
            objectName: "confirmCustomer"
            Layout.fillWidth: true
            horizontalAlignment: Text.AlignHCenter
            text: confirmState.customerLine
            textFormat: Text.PlainText
        }
        Label {
            objectName: "confirmOrder"
            Layout.fillWidth: true
            Layout.topMargin: 12
            horizontalAlignment: Text.AlignHCenter
            text: confirmState.orderLine
            textFormat: Text.PlainText
        }
        Label {
            objectName: "confirmOfflineNote"
            Layout.fillWidth: true
            Layout.topMargin: 12
            visible: text.length > 0
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.WordWrap
            text: confirmState.offlineNote
            textFormat: Text.PlainText
            color: "#E65100"
        }
        RowLayout {
            Layout.fillWidth: true
            Layout.topMargin: 24
            spacing: 20
            Button {
                objectName: "newOrderButton"
                Layout.fillWidth: true
                Layout.preferredWidth: 1
                text: Tr.text("newOrder")
                font.capitalization: Font.MixedCase
                highlighted: true
                onClicked: confirmState.newOrder()
            }
            Button {
                objectName: "invoiceButton"
                Layout.fillWidth: true
                Layout.preferredWidth: 1
                text: Tr.text("invoice")
                font.capitalization: Font.MixedCase
                Material.background: "white"
                Material.foreground: "black"
                onClicked: confirmState.invoice()
            }
        }
    }
}

import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import VeltPos.Widgets

// Stands for the payment screen for now: whom the sale is for and what is to be paid.
Page {
    id: page
    objectName: "paymentPage"

    // The customer as JSON text, its name, and the amount to pay in two decimals.
    property string customer
    property string customerName
    property string amountText

    header: ToolBar {
        RowLayout {
            anchors.fill: parent
            ToolButton {
                objectName: "paymentBackButton"
                text: "\u2039"
                font.pixelSize: 28
                Accessible.name: "back"
                onClicked: Navigator.pop()
            }
            Label {
                Layout.fillWidth: true
                text: Tr.text("payment")
                font.pixelSize: 20
                elide: Text.ElideRight
            }
        }
    }

    ColumnLayout {
        anchors.centerIn: parent
        spacing: 12
        Label {
            objectName: "paymentCustomerName"
            Layout.alignment: Qt.AlignHCenter
            text: page.customerName
            font.bold: true
            font.pixelSize: 20
        }
        Label {
            objectName: "paymentAmount"
            Layout.alignment: Qt.AlignHCenter
            text: page.amountText
            font.pixelSize: 28
        }
    }
}

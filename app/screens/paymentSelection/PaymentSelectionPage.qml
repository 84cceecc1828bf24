import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import VeltPos.Widgets
import VeltPos.Screens

// Taking payment for the cart: the shop's methods, the customer, what is paid and what is due. The
// rules live in PaymentState.
Page {
    id: page
    objectName: "paymentSelectionPage"

    property var progressDialog: null
    // Message bars stand above the bar of "makePayment".
    readonly property real messageBarInset: bottomBar.height

    PaymentState {
        id: paymentState
        onBusyChanged: {
            if (busy) {
                page.progressDialog = DialogHelper.showProgressDialog(page);
            } else if (page.progressDialog) {
                page.progressDialog.close();
                page.progressDialog = null;
            }
        }
    }

    ShortcutKeys {
        id: paymentKeys
        item: page
        screen: ShortcutKeys.Payment
        onHelp: keyHelp.open()
        onMethod: index => {
            paymentState.toggleMethod(index);
            methodTiles.itemAt(index)?.takeFocus();
        }
        onExactTotal: {
            paymentState.fillExactTotal();
            methodTiles.itemAt(0)?.takeFocus();
        }
        onEnter: paymentState.payIfCovered()
        onBack: Navigator.pop()
    }

    KeyHelpOverlay {
        id: keyHelp
        keys: paymentKeys
    }

    header: TitleBar {
        RowLayout {
            anchors.fill: parent
            Label {
                Layout.fillWidth: true
                Layout.leftMargin: 16
                text: Tr.text("payment")
                font.pixelSize: 20
                elide: Text.ElideRight
            }
            ToolButton {
                objectName: "paymentCloseButton"
                text: "\u2715"
                font.pixelSize: 20
                Accessible.name: Tr.text("close")
                ToolTip.text: paymentKeys.tooltip("keyBack")
                ToolTip.visible: hovered
                onClicked: Navigator.pop()
            }
        }
    }

    Flickable {
        anchors.fill: parent
        anchors.bottomMargin: bottomBar.height
        contentHeight: column.implicitHeight + 24
        clip: true
        visible: paymentState.loaded

        ColumnLayout {
            id: column
            x: 12
            y: 12
            width: parent.width - 24
            spacing: 8

            RowLayout {
                Layout.fillWidth: true
                Label {
                    Layout.fillWidth: true
                    text: Tr.text("paymentSummary")
                    font.bold: true
                }
                Label {
                    objectName: "clearAllButton"
                    text: Tr.text("clearAll")
                    font.bold: true
                    color: Material.accent
                    TapHandler {
                        onTapped: paymentState.clearAll()
                    }
                }
            }

            Repeater {
                id: methodTiles
                model: paymentState.methods
                delegate: PaymentMethodTile {
                    Layout.fillWidth: true
                    tooltip: paymentKeys.methodTooltip(name, index)
                    totalText: paymentState.totalText
                    changeWidth: page.width / 3.5
                    onToggled: paymentState.toggleMethod(index)
                    onAmountEdited: text => paymentState.setAmount(index, text)
                }
            }

            MenuSeparator {
                Layout.fillWidth: true
            }

            RowLayout {
                Layout.fillWidth: true
                ColumnLayout {
                    Layout.fillWidth: true
                    Label {
                        objectName: "paymentCustomerName"
                        Layout.fillWidth: true
                        text: paymentState.customerName
                        textFormat: Text.PlainText
                        font.bold: true
                        elide: Text.ElideRight
                    }
                    Label {
                        text: Tr.text("customer")
                    }
                }
                Button {
                    objectName: "paymentChangeCustomer"
                    flat: true
                    text: Tr.text("change")
                    font.capitalization: Font.MixedCase
                    Material.foreground: Material.accent
                    onClicked: paymentState.changeCustomer()
                }
            }

            Label {
                Layout.topMargin: 12
                text: Tr.text("paymentDetails")
                font.bold: true
            }
            Rectangle {
                Layout.fillWidth: true
                implicitHeight: 1
                color: "#DDDDDD"
            }
            GridLayout {
                Layout.fillWidth: true
                columns: 2
                Label {
                    Layout.fillWidth: true
                    text: Tr.text("totalAmountToBePaid")
                    font.bold: true
                }
                Label {
                    objectName: "paymentTotal"
                    text: paymentState.totalText
                }
                Label {
                    Layout.fillWidth: true
                    text: Tr.text("amountPaidByCustomer")
                    font.bold: true
                }
                Label {
                    objectName: "paymentPaid"
                    text: paymentState.paidText
                }
                MenuSeparator {
                    Layout.columnSpan: 2
                    Layout.fillWidth: true
                }
                Label {
                    Layout.fillWidth: true
                    text: Tr.text("returnAmount")
                    font.bold: true
                }
                Label {
                    objectName: "paymentReturn"
                    text: paymentState.returnText
                }
            }
        }
    }

    Pane {
        id: bottomBar
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        height: 55
        padding: 0
        Material.elevation: 4

        Item {
            anchors.fill: parent
            anchors.leftMargin: 12
            anchors.rightMargin: 12

            Column {
                anchors.left: parent.left
                anchors.verticalCenter: parent.verticalCenter
                Label {
                    text: Tr.text("amtToBePaid")
                }
                Label {
                    objectName: "paymentBarTotal"
                    text: paymentState.totalText
                    font.bold: true
                }
            }
            Button {
                objectName: "makePaymentButton"
                anchors.right: parent.right
                anchors.verticalCenter: parent.verticalCenter
                text: Tr.text("makePayment")
                font.capitalization: Font.MixedCase
                highlighted: true
                ToolTip.text: paymentKeys.tooltip("keyPay")
                ToolTip.visible: hovered
                onClicked: paymentState.makePayment()
            }
        }
    }
}

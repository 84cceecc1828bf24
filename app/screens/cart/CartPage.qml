import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import VeltPos.Widgets
import VeltPos.Screens

// The cart: its lines, the total and the keypad. Beside the grid in tablet layout it is the body
// alone; elsewhere a page with a title bar. The rules live in CartPageState.
Page {
    id: page
    objectName: "cartPage"
    padding: 0

    CartPageState {
        id: cartState
        windowWidth: page.Window.width
        windowHeight: page.Window.height
        busy: SellingActions.busy
    }

    // The number pad drives the keypad. Beside the grid the dashboard's keys answer the rest too; the
    // same entry points either way.
    ShortcutKeys {
        id: cartKeys
        item: page
        screen: ShortcutKeys.Selling
        onKeypadKey: key => cartState.setKeyboardValue(key)
        onKeypadDelete: cartState.onDelButtonClicked()
        onKeypadMode: mode => cartState.setActionValue(mode)
        onHelp: keyHelp.open()
        onSearch: Navigator.push(Pages.Search)
        onCustomer: cartState.selectCustomerFromList()
        onPayment: cartState.onPaymentButtonClicked()
        onHold: SellingActions.holdCart()
        onBack: Navigator.pop()
    }

    KeyHelpOverlay {
        id: keyHelp
        keys: cartKeys
    }

    header: TitleBar {
        visible: !cartState.tabletForm
        // Text actions ("close") in white on the primary colour, like the icons.
        Material.foreground: "white"
        RowLayout {
            anchors.fill: parent
            ToolButton {
                objectName: "cartBackButton"
                // The arrow points to where the page came from: right when mirrored.
                text: LayoutMirroring.enabled ? "\u203A" : "\u2039"
                font.pixelSize: 28
                Accessible.name: "back"
                ToolTip.text: cartKeys.tooltip("keyBack")
                ToolTip.visible: hovered
                onClicked: Navigator.pop()
            }
            Label {
                Layout.fillWidth: true
                text: Tr.text("cartPage")
                font.pixelSize: 20
                elide: Text.ElideRight
                verticalAlignment: Text.AlignVCenter
            }
            ToolButton {
                objectName: "cartScanButton"
                visible: cartState.showScanIcon
                icon.source: "qrc:/assets/images/icon_scan.png"
                icon.color: "white"
                onClicked: SellingActions.readQr()
            }
            ToolButton {
                objectName: "cartCloseButton"
                text: Tr.text("close")
                onClicked: SellingActions.startCashClosing()
            }
            ToolButton {
                objectName: "cartHoldButton"
                visible: cartState.showHoldIcon
                icon.source: "qrc:/assets/images/icon_cart_off.png"
                icon.color: "white"
                ToolTip.text: cartKeys.tooltip("keyHold")
                ToolTip.visible: hovered
                onClicked: SellingActions.holdCart()
            }
        }
    }

    ColumnLayout {
        id: body
        anchors.left: parent.left
        width: cartState.cartWidth
        height: parent.height
        spacing: 0

        ListView {
            id: lineList
            objectName: "cartLineList"
            Layout.fillWidth: true
            Layout.fillHeight: true
            clip: true
            model: cartState.lines
            delegate: CartLineEntry {
                width: lineList.width
                onTapped: cartState.selectLine(index)
            }
        }

        ColumnLayout {
            Layout.fillWidth: true
            Layout.margins: 8
            spacing: 2
            Label {
                objectName: "cartTotal"
                Layout.fillWidth: true
                horizontalAlignment: Text.AlignRight
                text: cartState.totalText
                textFormat: Text.PlainText
                font.bold: true
                font.pixelSize: 22
            }
            Label {
                objectName: "cartTaxes"
                Layout.fillWidth: true
                horizontalAlignment: Text.AlignRight
                visible: cartState.showTaxes
                text: cartState.taxesText
                textFormat: Text.PlainText
            }
        }

        Row {
            Layout.preferredWidth: cartState.cartWidth
            Layout.preferredHeight: cartState.keypadHeight

            Column {
                CartSideButton {
                    objectName: "customerButton"
                    width: cartState.sideButtonWidth
                    height: cartState.sideButtonHeight
                    iconSource: "qrc:/assets/images/icon_contact.png"
                    text: cartState.customerText
                    ToolTip.text: cartKeys.tooltip("keyCustomer")
                    ToolTip.visible: hovered
                    onClicked: cartState.selectCustomerFromList()
                }
                CartSideButton {
                    objectName: "paymentButton"
                    width: cartState.sideButtonWidth
                    height: cartState.sideButtonHeight
                    iconSource: "qrc:/assets/images/icon_play.png"
                    text: Tr.text("payment")
                    ToolTip.text: cartKeys.tooltip("keyPayment")
                    ToolTip.visible: hovered
                    onClicked: cartState.onPaymentButtonClicked()
                }
            }

            // Three columns of four keys; null is the inactive blank key, -1 the point. A mirrored row
            // places them from the right, so they come in reverse there: the digits keep their order.
            Repeater {
                model: LayoutMirroring.enabled ? [[3, 6, 9, -1], [2, 5, 8, 0], [1, 4, 7, null]]
                                               : [[1, 4, 7, null], [2, 5, 8, 0], [3, 6, 9, -1]]
                delegate: Column {
                    id: padColumn
                    required property var modelData
                    Repeater {
                        model: padColumn.modelData
                        delegate: CartKey {
                            required property var modelData
                            readonly property bool blank: modelData === null
                            readonly property bool point: modelData === -1
                            objectName: blank ? "key_blank" : (point ? "key_point" : "key_" + modelData)
                            width: cartState.numberKeyWidth
                            height: cartState.keyHeight
                            enabled: !blank
                            text: blank || (point && cartState.mode === 0) ? "" : (point ? "." : String(modelData))
                            onClicked: cartState.setKeyboardValue(modelData)
                        }
                    }
                }
            }

            Column {
                Repeater {
                    model: [{ "key": "qty", "mode": 0, "help": "keyQty" }, { "key": "disc", "mode": 2, "help": "keyDisc" },
                        { "key": "price", "mode": 1, "help": "keyPrice" }]
                    delegate: CartKey {
                        required property var modelData
                        objectName: "mode_" + modelData.key
                        width: cartState.actionKeyWidth
                        height: cartState.keyHeight
                        filled: cartState.mode === modelData.mode
                        text: Tr.text(modelData.key)
                        ToolTip.text: cartKeys.tooltip(modelData.help)
                        ToolTip.visible: hovered
                        onClicked: cartState.setActionValue(modelData.mode)
                    }
                }
                CartKey {
                    objectName: "key_del"
                    width: cartState.actionKeyWidth
                    height: cartState.keyHeight
                    text: Tr.text("del")
                    ToolTip.text: cartKeys.tooltip("keyDelete")
                    ToolTip.visible: hovered
                    onClicked: cartState.onDelButtonClicked()
                }
            }
        }
    }

    BusyIndicator {
        objectName: "cartBusy"
        anchors.centerIn: body
        running: cartState.busy
        visible: running
    }
}

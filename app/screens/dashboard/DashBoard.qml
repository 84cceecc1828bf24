pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import VeltPos.Widgets
import VeltPos.Screens

// The running session: four tabs under one title bar, the category drawer, the cart badge and the
// dialogs of the selling actions. The rules live in DashBoardState and SellingActions.
Page {
    id: page
    objectName: "dashboardPage"
    padding: 0

    // The cash-open record handed over by the shop list; absent after an order.
    property var cashOpen

    DashBoardState {
        id: boardState
        tablet: ScreenLayout.isTablet(page.Window.width, page.Window.height)
        cartCount: CartCountNotifier.count
        heldCount: HoldCartProvider.count
    }

    ConnectivityWatcher {}

    OpeningBalanceOffer {
        page: page
        cashOpen: page.cashOpen
    }

    // A keyboard scanner types into whatever has the focus; while no text field has it, its burst
    // of keys ending in Enter is a scan.
    KeyboardScanner {
        window: page.Window.window
        active: page.StackView.status === StackView.Active
        onScanned: function (code) {
            SellingActions.onScanned(code);
        }
    }

    // F-keys, Escape and Backspace never clash with the scanner above, which takes only digit bursts
    // ending in Enter.
    ShortcutKeys {
        id: sellingKeys
        item: page
        screen: ShortcutKeys.Selling
        onHelp: keyHelp.open()
        onSearch: Navigator.push(Pages.Search)
        onCustomer: SellingActions.chooseCustomer()
        onPayment: SellingActions.openPayment()
        onHold: SellingActions.holdCart()
        onBack: boardState.showHome()
    }

    header: DashBoardTitleBar {
        dashState: boardState
        keys: sellingKeys
        onHelpClicked: keyHelp.open()
        onMenuClicked: drawer.open()
        onLogoutClicked: logoutDialog.open()
        onDeleteHeldClicked: deleteHeldDialog.open()
    }

    StackLayout {
        anchors.fill: parent
        currentIndex: boardState.selectedIndex

        Item {
            Loader {
                objectName: "homeTab"
                anchors.fill: parent
                source: Navigator.address(Pages.Home)
            }
            BusyIndicator {
                objectName: "dashboardBusy"
                anchors.centerIn: parent
                running: SellingActions.busy
                visible: running
            }
        }
        Loader {
            objectName: "ordersTab"
            source: Navigator.address(Pages.Orders)
        }
        // Made afresh on every visit, so a card tapped before is no longer highlighted.
        Loader {
            objectName: "holdCartTab"
            active: boardState.selectedIndex === 2
            source: Navigator.address(Pages.HoldCartList)
        }
        Loader {
            objectName: "moreTab"
            source: Navigator.address(Pages.Profile)
        }
    }

    footer: TabBar {
        objectName: "dashboardTabs"
        currentIndex: boardState.selectedIndex

        Repeater {
            model: [{
                    "label": "Home",
                    "icon": "icon_home"
                }, {
                    "label": "Order",
                    "icon": "icon_orders"
                }, {
                    "label": "Hold cart",
                    "icon": "icon_hold"
                }, {
                    "label": "More",
                    "icon": "icon_more"
                }]
            TabButton {
                required property int index
                required property var modelData
                objectName: "tab_" + index
                text: modelData.label
                icon.source: "qrc:/assets/images/" + modelData.icon + ".png"
                display: AbstractButton.TextUnderIcon
                onClicked: boardState._onItemTapped(index)
            }
        }
    }

    // The drawer and the dialogs live in the window's overlay, outside the theme of the pages: they
    // take the page's accent.
    CategoryDrawer {
        id: drawer
        Material.accent: page.Material.accent
        width: Math.min(page.width * 0.75, 320)
        height: page.height
        interactive: page.visible
    }

    LogoutDialog {
        id: logoutDialog
        Material.accent: page.Material.accent
        onConfirmed: Navigator.removeUntil(boardState.logout())
    }

    ConfirmDialog {
        id: deleteHeldDialog
        Material.accent: page.Material.accent
        objectName: "deleteHeldDialog"
        title: Tr.text("holdCart")
        text: Tr.text("deleteHoldCart")
        onConfirmed: HoldCartProvider.removeCurrentCartHold()
    }

    ConfirmDialog {
        id: holdDialog
        Material.accent: page.Material.accent
        objectName: "holdDialog"
        enterConfirms: true
        title: Tr.text("holdCart")
        text: Tr.text("wantToHoldThisCart")
        onConfirmed: SellingActions.confirmHold()
    }

    KeyHelpOverlay {
        id: keyHelp
        Material.accent: page.Material.accent
        keys: sellingKeys
    }

    ScanDialog {
        id: scanDialog
        Material.accent: page.Material.accent
        onScanned: function (code) {
            SellingActions.onScanned(code);
        }
    }

    Connections {
        target: SellingActions
        function onScanRequested() {
            scanDialog.open();
        }
        function onHoldRequested() {
            holdDialog.open();
        }
    }
}

import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import VeltPos.Widgets
import VeltPos.Screens

// The dashboard's title bar: the drawer's menu button, the title and the actions of the selected tab.
TitleBar {
    id: bar
    // Text actions ("close") in white on the primary colour, like the icons.
    Material.foreground: "white"

    required property DashBoardState dashState
    // The dashboard's keys, named in the tooltips.
    required property ShortcutKeys keys

    signal menuClicked
    signal helpClicked
    signal logoutClicked
    signal deleteHeldClicked

    RowLayout {
        anchors.fill: parent
        spacing: 0

        ToolButton {
            objectName: "menuButton"
            icon.source: "qrc:/assets/images/icon_menu.png"
            icon.color: "white"
            Accessible.name: "Categories"
            onClicked: bar.menuClicked()
        }
        Label {
            objectName: "dashboardTitle"
            Layout.fillWidth: true
            text: bar.dashState.title
            textFormat: Text.PlainText
            color: "white"
            font.pixelSize: 20
            elide: Text.ElideRight
            verticalAlignment: Text.AlignVCenter
        }
        ToolButton {
            objectName: "keyHelpButton"
            text: "?"
            font.pixelSize: 20
            font.bold: true
            Accessible.name: Tr.text("keysHelpTitle")
            ToolTip.text: bar.keys.tooltip("keyHelp")
            ToolTip.visible: hovered
            onClicked: bar.helpClicked()
        }
        ToolButton {
            objectName: "closeButton"
            visible: bar.dashState.showClose
            text: Tr.text("close")
            onClicked: SellingActions.startCashClosing()
        }
        ToolButton {
            objectName: "logoutButton"
            visible: bar.dashState.showLogout
            icon.source: "qrc:/assets/images/icon_logout.png"
            icon.color: "white"
            Accessible.name: "Logout"
            ToolTip.text: "Logout"
            ToolTip.visible: hovered
            onClicked: bar.logoutClicked()
        }
        ToolButton {
            objectName: "cartButton"
            visible: bar.dashState.badgeArea === DashBoardState.CartBadge
            icon.source: "qrc:/assets/images/icon_cart.png"
            icon.color: "white"
            Accessible.name: Tr.text("cartPage")
            onClicked: Navigator.push(Pages.Cart)

            Rectangle {
                anchors.right: parent.right
                anchors.top: parent.top
                anchors.margins: 4
                width: Math.max(18, badgeCount.implicitWidth + 8)
                height: 18
                radius: 9
                color: "red"

                Label {
                    id: badgeCount
                    objectName: "cartBadgeCount"
                    anchors.centerIn: parent
                    text: CartCountNotifier.count
                    color: "white"
                    font.pixelSize: 11
                }
            }
        }
        ToolButton {
            objectName: "holdCartButton"
            visible: bar.dashState.badgeArea === DashBoardState.HoldCart
            icon.source: "qrc:/assets/images/icon_cart_off.png"
            icon.color: "white"
            Accessible.name: Tr.text("holdCart")
            ToolTip.text: bar.keys.tooltip("keyHold")
            ToolTip.visible: hovered
            onClicked: SellingActions.holdCart()
        }
        ToolButton {
            objectName: "deleteHeldButton"
            visible: bar.dashState.badgeArea === DashBoardState.DeleteHeld
            icon.source: "qrc:/assets/images/icon_delete.png"
            icon.color: "white"
            Accessible.name: Tr.text("deleteHoldCart")
            onClicked: bar.deleteHeldClicked()
        }
    }
}

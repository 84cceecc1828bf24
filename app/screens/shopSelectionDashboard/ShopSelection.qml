import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import VeltPos.Widgets
import VeltPos.Screens

// The shops the agent may open, and logout. Opening rules live in ShopSelectionState.
Page {
    id: page
    objectName: "shopSelectionPage"

    property bool routed: false

    ShopSelectionState {
        id: shopState
    }

    header: TitleBar {
        RowLayout {
            anchors.fill: parent
            Label {
                Layout.fillWidth: true
                Layout.leftMargin: 16
                text: "Velt Kestrun POS"
                font.pixelSize: 20
                verticalAlignment: Text.AlignVCenter
            }
            ToolButton {
                objectName: "logoutButton"
                icon.source: "qrc:/assets/images/icon_logout.png"
                icon.color: "white"
                Accessible.name: Tr.text("logout")
                ToolTip.text: Tr.text("logout")
                ToolTip.visible: hovered
                onClicked: page._showLogoutMaterialDialog()
            }
        }
    }

    ProgressPanel {
        visible: shopState.phase === ShopSelectionState.Loading
    }

    // While a shop opens, however long that takes: busy over the cards, which take no taps.
    Rectangle {
        objectName: "openingOverlay"
        anchors.fill: parent
        z: 10
        visible: shopState.opening
        color: "#99FFFFFF"

        MouseArea {
            anchors.fill: parent
        }

        Column {
            anchors.centerIn: parent
            spacing: 12

            BusyIndicator {
                anchors.horizontalCenter: parent.horizontalCenter
                running: shopState.opening
            }
            Label {
                objectName: "openingText"
                anchors.horizontalCenter: parent.horizontalCenter
                text: Tr.text("preparingPOS")
                font.pixelSize: 16
            }
        }
    }

    ErrorPanel {
        visible: shopState.phase === ShopSelectionState.Error
        message: shopState.errorMessage
    }

    Component {
        id: heading
        Label {
            objectName: "shopListHeading"
            width: page.width
            text: Tr.text("shopList")
            font.bold: true
            font.pixelSize: 22
            padding: 12
            horizontalAlignment: Text.AlignLeft
        }
    }

    GridView {
        id: grid
        objectName: "shopGrid"
        anchors.fill: parent
        visible: shopState.phase === ShopSelectionState.Completed && shopState.columns(page.width) === 2
        model: visible ? shopState.shops : null
        header: heading
        // Each slot is half the width; the second column's card sits at its far edge, so the two
        // cards are cellSpacing apart.
        cellWidth: width / 2
        cellHeight: shopState.cellHeight(width) + shopState.cellSpacing
        delegate: Item {
            id: cell
            required property int index
            required property string name
            required property string agentName
            required property bool showNew
            required property bool showResume
            required property string status
            width: grid.cellWidth
            height: grid.cellHeight
            ShopCard {
                // The gap goes between the columns; the second column is the left one when mirrored.
                x: (cell.index % 2 === 1) !== cell.LayoutMirroring.enabled ? shopState.cellSpacing / 2 : 0
                width: shopState.cellWidth(grid.width)
                height: shopState.cellHeight(grid.width)
                index: cell.index
                name: cell.name
                agentName: cell.agentName
                showNew: cell.showNew
                showResume: cell.showResume
                status: cell.status
                onOpened: shopState.onResumeButtonClicked(cell.index)
            }
        }
    }

    ListView {
        id: list
        objectName: "shopList"
        anchors.fill: parent
        visible: shopState.phase === ShopSelectionState.Completed && shopState.columns(page.width) === 1
        model: visible ? shopState.shops : null
        header: heading
        delegate: ShopCard {
            width: list.width
            onOpened: shopState.onResumeButtonClicked(index)
        }
    }

    Dialog {
        id: logoutDialog
        objectName: "logoutDialog"
        font.capitalization: Font.MixedCase
        anchors.centerIn: parent
        width: Math.min(page.width - 48, 400)
        modal: true
        title: Tr.text("logout")

        Label {
            width: parent.width
            text: Tr.text("wantToLogout")
            wrapMode: Text.Wrap
        }

        footer: DialogButtonBox {
            Button {
                objectName: "logoutCancel"
                text: Tr.text("cancel")
                flat: true
                Material.foreground: Material.accentColor
                onClicked: logoutDialog.close()
            }
            Button {
                objectName: "logoutYes"
                text: Tr.text("yes")
                highlighted: true
                onClicked: {
                    logoutDialog.close();
                    Navigator.replace(shopState.logout());
                }
            }
        }
    }

    function _showLogoutMaterialDialog() {
        logoutDialog.open();
    }

    // The dashboard replaces the shop list once the shop is open.
    Connections {
        target: shopState
        function onNextPageChanged() {
            if (page.routed)
                return;
            page.routed = true;
            Navigator.replace(shopState.nextPage, shopState.nextPageProperties);
        }
    }
}

import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import VeltPos.Widgets
import VeltPos.Screens

// The dashboard's orders tab: the stored orders by upload state ("online", "offline") and date range.
// Wide, the detail of the selected order stands beside the list; narrow, a tap opens it as a page.
Item {
    id: page
    objectName: "orderPage"

    readonly property bool wide: ScreenLayout.isTablet(page.Window.width, page.Window.height)
    readonly property bool empty: OrderProvider.count === 0

    OrderListModel {
        id: orders
    }

    Rectangle {
        id: listPane
        anchors.left: parent.left
        anchors.top: parent.top
        anchors.bottom: parent.bottom
        width: page.wide ? page.width / 4 : page.width
        border.color: "#E0E0E0"
        border.width: 1

        ColumnLayout {
            anchors.fill: parent
            anchors.margins: 1
            spacing: 0

            RowLayout {
                Layout.fillWidth: true
                Layout.margins: 12
                spacing: 0
                OrderTabBox {
                    objectName: "onlineTab"
                    Layout.fillWidth: true
                    Layout.preferredWidth: 1
                    text: Tr.text("online")
                    selected: !OrderProvider.offlineSelected
                    onTapped: OrderProvider.setOfflineSelect(false)
                }
                OrderTabBox {
                    objectName: "offlineTab"
                    Layout.fillWidth: true
                    Layout.preferredWidth: 1
                    text: Tr.text("offline")
                    selected: OrderProvider.offlineSelected
                    onTapped: OrderProvider.setOfflineSelect(true)
                }
            }

            DateRangeBox {
                Layout.fillWidth: true
                onPickRequested: picker.open()
            }

            Item {
                Layout.preferredHeight: 10
            }

            ListView {
                id: list
                objectName: "orderList"
                Layout.fillWidth: true
                Layout.fillHeight: true
                clip: true
                visible: !page.empty
                model: orders
                spacing: 2
                delegate: OrderCard {
                    width: list.width
                    selected: page.wide && index === OrderProvider.selectedIndex
                    onTapped: {
                        OrderProvider.setSelectedOrderIndex(index);
                        if (!page.wide)
                            Navigator.push(Pages.OrderDetail, {
                                    "index": index
                                });
                    }
                }
            }

            OrdersEmptyState {
                objectName: "ordersEmptyList"
                Layout.fillWidth: true
                Layout.fillHeight: true
                visible: page.empty && !page.wide
            }
        }
    }

    Item {
        id: detailPane
        visible: page.wide
        anchors.left: listPane.right
        anchors.right: parent.right
        anchors.top: parent.top
        anchors.bottom: parent.bottom

        OrdersEmptyState {
            objectName: "ordersEmptyDetail"
            anchors.fill: parent
            visible: page.empty
        }
        OrderDetail {
            id: detail
            anchors.fill: parent
            visible: !page.empty
            wide: true
            index: OrderProvider.selectedIndex
            // A reload keeps the index but may bring another order under it.
            Connections {
                target: OrderProvider
                function onShownOrdersChanged() {
                    detail.reload();
                }
            }
        }
    }

    RoundButton {
        objectName: "orderPrintButton"
        visible: page.wide && !page.empty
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

    DateRangePicker {
        id: picker
        onRangeChosen: (start, end) => OrderProvider.chooseDayRange(Qt.formatDate(start, "yyyy-MM-dd"), Qt.formatDate(end, "yyyy-MM-dd"))
    }
}

import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import VeltPos.Constants
import VeltPos.Widgets
import VeltPos.Screens

// The held cart at the selected position: its customer, its products and the round button that
// resumes it. A page of its own with a title bar and a delete button in the narrow layout; beside the
// list without either in the tablet layout, where the dashboard's delete button serves.
Page {
    id: page
    objectName: "holdCartDetails"
    padding: 0

    readonly property bool tablet: ScreenLayout.isTablet(page.Window.width, page.Window.height)

    HoldCartDetailsState {
        id: details
        onResumed: {
            if (!page.tablet)
                Navigator.pop();
        }
    }

    header: TitleBar {
        visible: !page.tablet
        Material.foreground: "white"
        RowLayout {
            anchors.fill: parent
            ToolButton {
                objectName: "holdCartDetailsBack"
                text: "\u2039"
                font.pixelSize: 28
                Accessible.name: "back"
                onClicked: Navigator.pop()
            }
            Label {
                objectName: "holdCartDetailsTitle"
                Layout.fillWidth: true
                text: Tr.text("holdCartDetailsPage")
                font.pixelSize: 20
                elide: Text.ElideRight
                verticalAlignment: Text.AlignVCenter
            }
            ToolButton {
                objectName: "holdCartDetailsDelete"
                icon.source: "qrc:/assets/images/icon_delete.png"
                icon.color: "white"
                Accessible.name: Tr.text("deleteHoldCart")
                onClicked: deleteDialog.open()
            }
        }
    }

    ColumnLayout {
        anchors.fill: parent
        anchors.margins: 12
        spacing: 8
        visible: details.hasCart

        ColumnLayout {
            objectName: "holdCartCustomerBlock"
            Layout.fillWidth: true
            visible: details.hasCustomer
            spacing: 6
            Label {
                text: Tr.text("customerDetails")
                font.bold: true
            }
            Rectangle {
                Layout.fillWidth: true
                height: 1
                color: CommonColors.grey
            }
            Label {
                objectName: "holdCartCustomerLine"
                Layout.fillWidth: true
                text: details.customerLine
                textFormat: Text.PlainText
                elide: Text.ElideRight
            }
            Label {
                objectName: "holdCartDateLine"
                Layout.fillWidth: true
                text: details.dateLine
                textFormat: Text.PlainText
            }
        }

        RowLayout {
            Layout.fillWidth: true
            Label {
                Layout.fillWidth: true
                text: Tr.text("productDetails")
                font.bold: true
            }
            Label {
                objectName: "holdCartDetailsTotal"
                text: details.totalLine
                textFormat: Text.PlainText
            }
        }

        ListView {
            id: productList
            objectName: "holdCartProducts"
            Layout.fillWidth: true
            Layout.fillHeight: true
            clip: true
            model: details.lines
            delegate: HoldCartProductItem {
                width: productList.width
            }
        }
    }

    RoundButton {
        objectName: "holdCartResume"
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        anchors.margins: 16
        width: 56
        height: 56
        visible: details.hasCart
        enabled: !details.busy
        highlighted: true
        icon.source: "qrc:/assets/images/icon_cart.png"
        icon.color: "white"
        Accessible.name: Tr.text("resume")
        onClicked: details.resume()
    }

    ConfirmDialog {
        id: deleteDialog
        objectName: "holdCartDeleteDialog"
        Material.accent: page.Material.accent
        title: Tr.text("holdCart")
        text: Tr.text("deleteHoldCart")
        onConfirmed: {
            details.remove();
            if (!page.tablet)
                Navigator.pop();
        }
    }
}

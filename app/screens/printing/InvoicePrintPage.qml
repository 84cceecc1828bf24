import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import QtQuick.Pdf
import VeltPos.Widgets
import VeltPos.Screens

// The receipt of one order: its preview with print, page format and save, and the receipt printer.
Page {
    id: page
    objectName: "invoicePrintPage"

    // The order and its customer as JSON text.
    property alias order: invoiceState.order
    property alias customer: invoiceState.customer

    InvoicePrintPageState {
        id: invoiceState
    }

    header: TitleBar {
        RowLayout {
            anchors.fill: parent
            ToolButton {
                objectName: "invoiceBackButton"
                text: "\u2039"
                font.pixelSize: 28
                Accessible.name: "back"
                onClicked: Navigator.pop()
            }
            Label {
                Layout.fillWidth: true
                text: Tr.text("invoice")
                font.pixelSize: 20
                elide: Text.ElideRight
            }
            Button {
                objectName: "receiptPrinterButton"
                visible: invoiceState.receiptPrinterAvailable
                enabled: !invoiceState.receiptPrinterBusy && invoiceState.document.toString() !== ""
                Layout.rightMargin: 8
                text: Tr.text("sunmiPrint")
                font.capitalization: Font.MixedCase
                flat: true
                background: Rectangle {
                    implicitHeight: 36
                    radius: 4
                    color: "transparent"
                    border.color: "white"
                }
                Material.foreground: "white"
                onClicked: invoiceState.printInvoice()
            }
        }
    }

    BusyIndicator {
        objectName: "invoiceProgress"
        anchors.centerIn: parent
        running: visible
        visible: !invoiceState.printingInfoKnown || invoiceState.document.toString() === ""
    }

    PdfDocument {
        id: receiptDocument
        source: invoiceState.document
    }

    Loader {
        anchors.fill: parent
        active: invoiceState.printingInfoKnown && invoiceState.document.toString() !== ""
        sourceComponent: PdfMultiPageView {
            id: preview
            objectName: "invoicePreview"
            document: receiptDocument

            // Pages at most 700 pixels wide; fitted again when the view resets its scale for a document.
            function fitPages() {
                if (receiptDocument.status === PdfDocument.Ready)
                    scaleToWidth(Math.min(width - 24, 700), height)
            }
            onWidthChanged: fitPages()
            Component.onCompleted: fitPages()
            Connections {
                target: receiptDocument
                function onStatusChanged() {
                    preview.fitPages()
                }
            }
        }
    }

    footer: ToolBar {
        visible: invoiceState.printingInfoKnown
        Material.background: "white"
        RowLayout {
            anchors.fill: parent
            anchors.leftMargin: 8
            anchors.rightMargin: 8
            ToolButton {
                objectName: "invoicePrintButton"
                visible: invoiceState.canPrint
                enabled: invoiceState.document.toString() !== ""
                icon.source: "qrc:/assets/images/icon_print.png"
                ToolTip.text: Tr.text("printDocument")
                ToolTip.visible: hovered
                Accessible.name: Tr.text("printDocument")
                onClicked: invoiceState.print()
            }
            Item {
                Layout.fillWidth: true
            }
            // The paper printing uses; the document previewed and saved stays A4.
            ComboBox {
                objectName: "invoicePageFormat"
                Layout.preferredWidth: 170
                model: [Tr.text("paperA4"), Tr.text("paperLetter"), Tr.text("paperRoll80"), Tr.text("paperRoll58")]
                currentIndex: invoiceState.paper
                onActivated: index => invoiceState.paper = index
            }
            ToolButton {
                objectName: "invoiceOpenFolderButton"
                visible: invoiceState.savedPath !== "" && invoiceState.canOpenFolder
                text: Tr.text("openFolder")
                ToolTip.text: invoiceState.savedPath
                ToolTip.visible: hovered
                onClicked: invoiceState.openSavedFolder()
            }
            ToolButton {
                objectName: "invoiceSaveButton"
                enabled: invoiceState.document.toString() !== ""
                icon.source: "qrc:/assets/images/icon_save.png"
                ToolTip.text: Tr.text("saveDocument")
                ToolTip.visible: hovered
                Accessible.name: Tr.text("saveDocument")
                onClicked: invoiceState.saveAsFile()
            }
        }
    }
}

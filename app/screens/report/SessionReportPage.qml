pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import VeltPos.Widgets
import VeltPos.Screens

// The report of a cash session: its figures on screen, saved beside the receipts, printed on the
// receipt printer or through the system's print dialog.
Page {
    id: page
    objectName: "sessionReportPage"

    required property var cashClose
    required property real counted
    required property string closingNotes
    // Empty for an interim report.
    required property string closedAt

    SessionReportState {
        id: report
        cashClose: page.cashClose
        counted: page.counted
        closingNotes: page.closingNotes
        closedAt: page.closedAt
    }

    header: TitleBar {
        RowLayout {
            anchors.fill: parent
            ToolButton {
                objectName: "reportBackButton"
                text: "\u2039"
                font.pixelSize: 28
                Accessible.name: Tr.text("close")
                onClicked: Navigator.pop()
            }
            Label {
                Layout.fillWidth: true
                text: Tr.text(report.interim ? "interimReport" : "endOfDayReport")
                color: "white"
                font.pixelSize: 20
                elide: Text.ElideRight
            }
        }
    }

    BusyIndicator {
        anchors.centerIn: parent
        running: !report.ready
        visible: running
    }

    ListView {
        id: list
        objectName: "reportLines"
        anchors.fill: parent
        anchors.margins: 16
        clip: true
        model: report.lines
        ScrollBar.vertical: ScrollBar {}

        delegate: ColumnLayout {
            id: line
            required property int index
            required property var modelData
            width: Math.min(list.width, 640)
            x: (list.width - width) / 2
            spacing: 2

            Item {
                visible: line.modelData.kind === "heading"
                Layout.preferredHeight: 12
            }
            RowLayout {
                Layout.fillWidth: true
                Label {
                    objectName: "reportLabel_" + line.index
                    Layout.fillWidth: true
                    text: line.modelData.label
                    textFormat: Text.PlainText
                    wrapMode: Text.Wrap
                    horizontalAlignment: line.modelData.kind === "title" ? Text.AlignHCenter : Text.AlignLeft
                    font.bold: line.modelData.kind !== "row" && line.modelData.kind !== "note"
                    font.pixelSize: line.modelData.kind === "title" ? 22 : 16
                }
                Label {
                    objectName: "reportValue_" + line.index
                    visible: line.modelData.kind === "row"
                    Layout.maximumWidth: line.width * 0.6
                    text: line.modelData.value
                    textFormat: Text.PlainText
                    wrapMode: Text.Wrap
                    horizontalAlignment: Text.AlignRight
                    font.pixelSize: 16
                }
            }
            Label {
                objectName: "reportNote_" + line.index
                visible: line.modelData.kind === "note"
                Layout.fillWidth: true
                Layout.leftMargin: 16
                text: line.modelData.value.length > 0 ? line.modelData.value : "-"
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                color: Material.hintTextColor
            }
            Rectangle {
                visible: line.modelData.kind === "heading"
                Layout.fillWidth: true
                Layout.preferredHeight: 1
                color: Material.dividerColor
            }
        }
    }

    footer: ToolBar {
        Material.background: "white"
        RowLayout {
            anchors.fill: parent
            anchors.leftMargin: 8
            anchors.rightMargin: 8
            ToolButton {
                objectName: "reportPrintButton"
                visible: report.canPrint
                enabled: report.ready
                icon.source: "qrc:/assets/images/icon_print.png"
                ToolTip.text: Tr.text("printDocument")
                ToolTip.visible: hovered
                Accessible.name: Tr.text("printDocument")
                onClicked: report.print()
            }
            Button {
                objectName: "reportReceiptPrinterButton"
                visible: report.receiptPrinterAvailable
                enabled: report.ready && !report.receiptPrinterBusy
                text: Tr.text("sunmiPrint")
                font.capitalization: Font.MixedCase
                flat: true
                onClicked: report.printOnReceiptPrinter()
            }
            Item {
                Layout.fillWidth: true
            }
            ToolButton {
                objectName: "reportSaveButton"
                enabled: report.ready
                icon.source: "qrc:/assets/images/icon_save.png"
                ToolTip.text: Tr.text("saveDocument")
                ToolTip.visible: hovered
                Accessible.name: Tr.text("saveDocument")
                onClicked: report.save()
            }
        }
    }
}

pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import VeltPos.Widgets
import VeltPos.Screens

// The end of a session: what the server expects per payment method, the cash counted, the
// difference, and closing the session, keeping it open or going back to selling.
Page {
    id: page
    readonly property alias coinCountDialog: coinDialog
    objectName: "closingBalancePage"
    padding: 16

    required property var cashClose

    ClosingBalanceState {
        id: closing
        cashClose: page.cashClose
    }

    StatementProgress {
        page: page
        busy: closing.busy
    }

    header: TitleBar {
        RowLayout {
            anchors.fill: parent
            ToolButton {
                objectName: "closingCloseButton"
                text: "\u2715"
                Accessible.name: Tr.text("close")
                onClicked: Navigator.pop()
            }
            Label {
                text: Tr.text("closingControl")
                color: "white"
                font.pixelSize: 20
                elide: Text.ElideRight
                Layout.fillWidth: true
            }
            ToolButton {
                objectName: "interimReportButton"
                text: Tr.text("interimReport")
                font.capitalization: Font.MixedCase
                onClicked: closing.showInterimReport()
            }
        }
    }

    ScrollView {
        id: scroll
        anchors.fill: parent
        contentWidth: availableWidth

        ColumnLayout {
            width: scroll.availableWidth
            spacing: 12

            RowLayout {
                GridLayout {
                    Layout.preferredWidth: 400
                    columns: 3
                    Label {
                        objectName: "ordersLabel"
                        text: closing.ordersLabel
                        textFormat: Text.PlainText
                    }
                    Label {
                        text: ":"
                    }
                    Label {
                        objectName: "ordersAmount"
                        text: closing.ordersAmount
                        textFormat: Text.PlainText
                    }
                    Label {
                        text: Tr.text("payment")
                    }
                    Label {
                        text: ":"
                    }
                    Label {
                        objectName: "paymentsAmount"
                        text: closing.paymentsAmount
                        textFormat: Text.PlainText
                    }
                    Label {
                        text: Tr.text("customerAccount")
                    }
                    Label {
                        text: ":"
                    }
                    Label {
                        objectName: "payLaterAmount"
                        text: closing.payLaterAmount
                        textFormat: Text.PlainText
                    }
                }
                ScrollView {
                    Layout.fillWidth: true
                    Layout.preferredHeight: 60
                    Label {
                        objectName: "openingNotes"
                        text: closing.openingNotes
                        textFormat: Text.PlainText
                        wrapMode: Text.Wrap
                    }
                }
            }

            ClosingRow {
                Layout.fillWidth: true
                bold: true
                method: Tr.text("paymentMethod")
                expected: Tr.text("expected")
                counted: Tr.text("counted")
                difference: Tr.text("difference")
            }
            ClosingRow {
                objectName: "cashLine"
                Layout.fillWidth: true
                method: closing.cashName
                expected: closing.cashExpected
                difference: closing.differenceText
                differenceAlert: true

                ColumnLayout {
                    width: parent.width
                    TextField {
                        objectName: "countedField"
                        Layout.fillWidth: true
                        horizontalAlignment: TextInput.AlignHCenter
                        inputMethodHints: Qt.ImhFormattedNumbersOnly
                        text: closing.amountText
                        onTextEdited: closing.typeAmount(text)
                    }
                    ToolButton {
                        objectName: "closingCountButton"
                        Layout.alignment: Qt.AlignHCenter
                        icon.source: "qrc:/assets/images/icon_chart.png"
                        Accessible.name: Tr.text("coinsBills")
                        onClicked: {
                            Qt.inputMethod.hide();
                            if (closing.hasCoins)
                                DialogHelper.qtyDialog(page);
                        }
                    }
                }
            }
            ClosingRow {
                objectName: "openingLine"
                Layout.fillWidth: true
                visible: closing.showOpening
                method: Tr.text("opening")
                expected: closing.openingAmount
            }
            ClosingRow {
                objectName: "cashPaymentsLine"
                Layout.fillWidth: true
                visible: closing.showCashPayments
                method: Tr.text("cashPayments")
                expected: closing.cashPaymentsAmount
            }
            Repeater {
                model: closing.otherMethods
                ClosingRow {
                    required property int index
                    required property var modelData
                    objectName: "otherMethod_" + index
                    Layout.fillWidth: true
                    method: modelData.name
                    expected: modelData.amount
                }
            }

            TextArea {
                objectName: "closingNotesField"
                Layout.fillWidth: true
                Layout.preferredHeight: 100
                wrapMode: TextEdit.Wrap
                placeholderText: Tr.text("notes")
                text: closing.notes
                onTextChanged: closing.setNotes(text)
            }

            RowLayout {
                Layout.fillWidth: true
                Button {
                    objectName: "closeSessionButton"
                    Layout.preferredWidth: page.width / 2.2
                    text: Tr.text("closeSession")
                    // It cannot be undone from the till: asked once.
                    onClicked: {
                        if (closing.readyToClose())
                            closeQuestion.open();
                    }
                }
                Item {
                    Layout.fillWidth: true
                }
                Button {
                    objectName: "keepSessionOpenButton"
                    Layout.preferredWidth: page.width / 2.2
                    text: Tr.text("keepSessionOpen")
                    onClicked: closing.keepSessionOpen()
                }
            }
            Button {
                objectName: "continueSellingButton"
                Layout.fillWidth: true
                flat: true
                text: Tr.text("continueSelling")
                onClicked: Navigator.pop()
            }
        }
    }

    ConfirmDialog {
        id: closeQuestion
        objectName: "closeSessionQuestion"
        text: Tr.text("closeSessionQuestion")
        onConfirmed: closing.closeSession()
    }

    CoinCountDialog {
        id: coinDialog
        countState: closing
        gridWidth: 320
        fieldWidth: 60
        fieldHint: "0"
    }
}

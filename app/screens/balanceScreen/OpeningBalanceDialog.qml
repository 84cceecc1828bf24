import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import VeltPos.Widgets
import VeltPos.Screens

// The opening count of a session: no way out but sending an accepted statement.
Dialog {
    id: dialog
    readonly property alias coinCountDialog: coinDialog
    objectName: "openingBalanceDialog"
    font.capitalization: Font.MixedCase
    modal: true
    closePolicy: Popup.NoAutoClose
    anchors.centerIn: Overlay.overlay
    width: Math.min(420, parent ? parent.width - 32 : 420)
    title: Tr.text("openingCashControl").toUpperCase()

    required property var cashOpen

    OpeningBalanceState {
        id: opening
        cashOpen: dialog.cashOpen
        onAccepted: {
            dialog.close();
            dialog.destroy();
        }
    }

    StatementProgress {
        page: dialog.parent
        busy: opening.busy
    }

    ColumnLayout {
        anchors.fill: parent

        RowLayout {
            Label {
                text: Tr.text("openingCash")
                Layout.fillWidth: true
            }
            TextField {
                objectName: "openingAmountField"
                Layout.preferredWidth: 80
                horizontalAlignment: TextInput.AlignHCenter
                inputMethodHints: Qt.ImhFormattedNumbersOnly
                text: opening.amountText
                onTextEdited: opening.typeAmount(text)
            }
            ToolButton {
                objectName: "openingCountButton"
                icon.source: "qrc:/assets/images/icon_chart.png"
                Accessible.name: Tr.text("coinsBills")
                onClicked: {
                    Qt.inputMethod.hide();
                    DialogHelper.qtyDialog(dialog);
                }
            }
        }
        TextArea {
            objectName: "openingNotesField"
            Layout.fillWidth: true
            Layout.maximumHeight: font.pixelSize * 10
            wrapMode: TextEdit.Wrap
            placeholderText: Tr.text("notes")
            text: opening.notes
            onTextChanged: opening.setNotes(text)
        }
    }

    footer: DialogButtonBox {
        Button {
            objectName: "openSessionButton"
            text: Tr.text("openSession")
            flat: true
            onClicked: opening.openSession()
        }
    }

    CoinCountDialog {
        id: coinDialog
        parent: dialog.parent
        countState: opening
    }
}

pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import VeltPos.Widgets
import VeltPos.Screens

// Counting the drawer coin by coin and bill by bill. Every field shows "0" when the dialog opens;
// the arithmetic and the kept counts live in the state.
Dialog {
    id: dialog
    objectName: "coinCountDialog"
    font.capitalization: Font.MixedCase
    modal: true
    anchors.centerIn: Overlay.overlay
    title: Tr.text("coinsBills")

    required property CashCountState countState
    property int gridWidth: 300
    property int fieldWidth: 0
    property string fieldHint: ""

    onAboutToShow: {
        dialog.countState.beginCount();
        // A fresh model makes fresh fields.
        grid.model = dialog.countState.coinNames;
    }

    ColumnLayout {
        GridView {
            id: grid
            Layout.preferredWidth: dialog.gridWidth
            Layout.preferredHeight: 300
            clip: true
            cellWidth: width / 2
            cellHeight: cellWidth / 3

            delegate: RowLayout {
                id: cell
                required property int index
                required property string modelData
                width: grid.cellWidth
                height: grid.cellHeight

                TextField {
                    objectName: "coinCount_" + cell.index
                    Layout.preferredWidth: dialog.fieldWidth > 0 ? dialog.fieldWidth : implicitWidth
                    Layout.fillWidth: dialog.fieldWidth <= 0
                    text: "0"
                    placeholderText: dialog.fieldHint
                    inputMethodHints: Qt.ImhDigitsOnly
                    onTextEdited: dialog.countState.setCount(cell.index, text)
                }
                Label {
                    text: cell.modelData
                    textFormat: Text.PlainText
                    font.bold: true
                    elide: Text.ElideRight
                    Layout.fillWidth: true
                }
            }
        }
        Label {
            objectName: "coinTotal"
            text: dialog.countState.totalText
            textFormat: Text.PlainText
        }
    }

    footer: DialogButtonBox {
        Button {
            objectName: "coinConfirmButton"
            text: Tr.text("confirm")
            flat: true
            onClicked: {
                dialog.countState.confirmCount();
                dialog.close();
            }
        }
        Button {
            objectName: "coinDiscardButton"
            text: Tr.text("discard")
            flat: true
            onClicked: {
                dialog.countState.discardCount();
                dialog.close();
            }
        }
    }
}

pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import VeltPos.Widgets
import VeltPos.Screens

// Counting the drawer coin by coin and bill by bill. Every field shows "0" when the dialog opens;
// the arithmetic and the kept counts live in the state. It closes only through its two buttons: a
// count left behind by a tap outside would be in the amount without being in the field.
Dialog {
    id: dialog
    objectName: "coinCountDialog"
    font.capitalization: Font.MixedCase
    modal: true
    closePolicy: Popup.NoAutoClose
    anchors.centerIn: Overlay.overlay
    title: Tr.text("coinsBills")
    // As wide as the names need, within the window.
    width: Math.min(Math.max(dialog.gridWidth, grid.implicitWidth) + leftPadding + rightPadding,
                    Overlay.overlay ? Overlay.overlay.width - 32 : 10000)

    required property CashCountState countState
    property int gridWidth: 300
    property int fieldWidth: 0
    property string fieldHint: ""

    onAboutToShow: {
        dialog.countState.beginCount();
        // A fresh model makes fresh fields.
        cells.model = dialog.countState.coinNames;
    }

    ColumnLayout {
        anchors.fill: parent

        ScrollView {
            id: scroll
            Layout.fillWidth: true
            Layout.preferredHeight: Math.min(grid.implicitHeight,
                                             Overlay.overlay ? Math.max(120, Overlay.overlay.height - 260) : 300)
            contentWidth: availableWidth
            clip: true

            GridLayout {
                id: grid
                width: scroll.availableWidth
                columns: 2
                columnSpacing: 16
                rowSpacing: 4

                Repeater {
                    id: cells
                    delegate: RowLayout {
                        id: cell
                        required property int index
                        required property string modelData
                        Layout.fillWidth: true

                        TextField {
                            objectName: "coinCount_" + cell.index
                            Layout.preferredWidth: dialog.fieldWidth > 0 ? dialog.fieldWidth : 72
                            horizontalAlignment: TextInput.AlignHCenter
                            text: "0"
                            placeholderText: dialog.fieldHint
                            inputMethodHints: Qt.ImhDigitsOnly
                            onTextEdited: dialog.countState.setCount(cell.index, text)
                        }
                        Label {
                            objectName: "coinName_" + cell.index
                            text: cell.modelData
                            textFormat: Text.PlainText
                            font.bold: true
                            wrapMode: Text.Wrap
                            Layout.fillWidth: true
                            Layout.minimumWidth: Math.min(implicitWidth, 80)
                        }
                    }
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

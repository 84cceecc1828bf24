pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import VeltPos.Widgets

// One payment method: a title row that ticks (expands) or unticks (collapses) it, and while ticked its
// amount field with, beside it, what is still due after it or the change to give.
Pane {
    id: tile

    required property int index
    required property string name
    required property bool ticked
    required property string amountText
    required property string changeLabel
    required property string changeText
    required property bool due
    property string totalText
    property real changeWidth
    // The method's name and its key.
    property string tooltip

    // The method's key puts the cursor in its amount, once the tick has shown the field.
    function takeFocus() {
        if (tile.ticked)
            amountField.forceActiveFocus();
    }

    signal toggled
    signal amountEdited(string text)

    objectName: "paymentMethod_" + index
    padding: 0
    Material.elevation: 1

    ColumnLayout {
        width: parent.width
        spacing: 0

        ItemDelegate {
            objectName: "paymentMethodTitle_" + tile.index
            Layout.fillWidth: true
            ToolTip.text: tile.tooltip
            ToolTip.visible: hovered
            onClicked: tile.toggled()
            contentItem: RowLayout {
                CheckBox {
                    objectName: "paymentMethodTick_" + tile.index
                    checked: tile.ticked
                    onToggled: tile.toggled()
                }
                Label {
                    Layout.fillWidth: true
                    text: tile.name
                    textFormat: Text.PlainText
                    elide: Text.ElideRight
                }
                Label {
                    text: tile.totalText
                    textFormat: Text.PlainText
                }
            }
        }

        RowLayout {
            objectName: "paymentDetails_" + tile.index
            visible: tile.ticked
            Layout.fillWidth: true
            Layout.leftMargin: 16
            Layout.rightMargin: 8
            Layout.bottomMargin: 8

            TextField {
                id: amountField
                objectName: "paymentAmount_" + tile.index
                Layout.fillWidth: true
                text: tile.amountText
                placeholderText: Tr.text("amount")
                inputMethodHints: Qt.ImhFormattedNumbersOnly
                validator: RegularExpressionValidator {
                    regularExpression: /-?[0-9]{0,12}[.]?[0-9]{0,6}/
                }
                Accessible.name: "amount " + tile.name
                onTextEdited: tile.amountEdited(text)
            }
            ColumnLayout {
                Layout.preferredWidth: tile.changeWidth
                Label {
                    objectName: "paymentChangeLabel_" + tile.index
                    text: tile.changeLabel
                }
                Label {
                    objectName: "paymentChange_" + tile.index
                    text: tile.changeText
                    textFormat: Text.PlainText
                    font.bold: true
                    color: tile.due ? Material.foreground : "red"
                }
            }
        }
    }
}

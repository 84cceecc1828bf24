import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import VeltPos.Widgets

// One cart line: the name, then quantity and price, the discount and the amount spread across the
// width. The selected line is framed in the accent colour.
Rectangle {
    id: entry

    required property int index
    required property string name
    required property string quantityText
    required property string discountText
    required property string amountText
    required property bool selected

    signal tapped

    objectName: "cartLine_" + index
    implicitHeight: rows.implicitHeight + 20
    border.width: 2
    border.color: selected ? CommonColors.backgroundColor : "white"

    ColumnLayout {
        id: rows
        anchors.fill: parent
        anchors.margins: 10
        spacing: 4

        Label {
            objectName: "cartLineName_" + entry.index
            Layout.fillWidth: true
            horizontalAlignment: Text.AlignLeft
            text: entry.name
            textFormat: Text.PlainText
            font.bold: true
            elide: Text.ElideRight
        }
        RowLayout {
            Layout.fillWidth: true
            Label {
                objectName: "cartLineQuantity_" + entry.index
                Layout.fillWidth: true
                Layout.preferredWidth: 1
                horizontalAlignment: Text.AlignLeft
                text: entry.quantityText
                textFormat: Text.PlainText
                elide: Text.ElideRight
            }
            Label {
                objectName: "cartLineDiscount_" + entry.index
                Layout.fillWidth: true
                Layout.preferredWidth: 1
                text: entry.discountText
                textFormat: Text.PlainText
                horizontalAlignment: Text.AlignHCenter
            }
            Label {
                objectName: "cartLineAmount_" + entry.index
                Layout.fillWidth: true
                Layout.preferredWidth: 1
                text: entry.amountText
                textFormat: Text.PlainText
                font.bold: true
                horizontalAlignment: Text.AlignRight
            }
        }
    }

    TapHandler {
        onTapped: entry.tapped()
    }
}

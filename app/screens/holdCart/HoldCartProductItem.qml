import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import VeltPos.Constants
import VeltPos.Widgets

// One product of a held cart: its picture beside its name, unit price, quantity and discount.
Item {
    id: item

    required property int index
    required property string imageUrl
    required property string name
    required property string unitPriceText
    required property string quantityText
    required property string discountText

    objectName: "holdCartProduct_" + index
    implicitHeight: Math.max(picture.height, texts.implicitHeight) + 16

    // Thin grey dividers between the products.
    Rectangle {
        visible: item.index > 0
        width: parent.width
        height: 1
        color: CommonColors.grey
        opacity: 0.5
    }

    RowLayout {
        anchors.fill: parent
        anchors.margins: 8
        spacing: 12

        ImageView {
            id: picture
            Layout.preferredWidth: 70
            Layout.preferredHeight: 70
            Layout.alignment: Qt.AlignTop
            address: item.imageUrl
        }
        ColumnLayout {
            id: texts
            Layout.fillWidth: true
            spacing: 2
            Label {
                objectName: "holdCartProductName_" + item.index
                Layout.fillWidth: true
                text: item.name
                textFormat: Text.PlainText
                font.bold: true
                maximumLineCount: 1
                elide: Text.ElideRight
            }
            Label {
                objectName: "holdCartProductPrice_" + item.index
                text: item.unitPriceText
                textFormat: Text.PlainText
            }
            Label {
                objectName: "holdCartProductQuantity_" + item.index
                text: item.quantityText
                textFormat: Text.PlainText
            }
            Label {
                objectName: "holdCartProductDiscount_" + item.index
                visible: text.length > 0
                text: item.discountText
                textFormat: Text.PlainText
            }
        }
    }
}

import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import VeltPos.Constants

// One held cart on the list: the customer and the total, then the stamp. The selected card takes
// the background colour once a card was tapped.
Rectangle {
    id: card

    required property int index
    required property string customerName
    required property string totalText
    required property string dateText
    required property bool highlighted

    signal tapped

    objectName: "holdCartCard_" + index
    implicitHeight: rows.implicitHeight + 24
    color: highlighted ? CommonColors.backgroundColor : CommonColors.cardColor
    readonly property color textColour: highlighted ? "white" : "black"

    ColumnLayout {
        id: rows
        anchors.fill: parent
        anchors.margins: 12
        spacing: 6

        RowLayout {
            Layout.fillWidth: true
            Label {
                objectName: "holdCartCardName_" + card.index
                Layout.fillWidth: true
                text: card.customerName
                textFormat: Text.PlainText
                color: card.textColour
                font.bold: true
                elide: Text.ElideRight
            }
            Label {
                objectName: "holdCartCardTotal_" + card.index
                text: card.totalText
                textFormat: Text.PlainText
                color: card.textColour
                font.bold: true
            }
        }
        Label {
            objectName: "holdCartCardDate_" + card.index
            Layout.fillWidth: true
            text: card.dateText
            textFormat: Text.PlainText
            color: card.textColour
            elide: Text.ElideRight
        }
    }

    Rectangle {
        anchors.bottom: parent.bottom
        width: parent.width
        height: 1
        color: CommonColors.grey
        opacity: 0.4
    }

    TapHandler {
        onTapped: card.tapped()
    }
}

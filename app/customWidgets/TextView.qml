import QtQuick
import VeltPos.Constants
import VeltPos.Widgets

// One configurable line of text (or `maxline` lines) that never wraps: what does not fit ends with
// an ellipsis.
Item {
    id: root

    property string text
    property real textSize: 14
    property bool setBold: false
    property color textColor: "black"
    // An object with any of size, bold and color; when given it replaces the three options above.
    property var textStyle: null
    // Qt.AlignLeft, Qt.AlignHCenter, ...; 0 for none.
    property int textAlign: 0
    property int maxline: 1
    property real margin: 0
    property real startMargin: 0
    property real topMargin: 0
    property real endMargin: 0
    property real bottomMargin: 0
    property real padding: 0
    property color backgroundColor: "transparent"
    // Position of the text inside its box (Qt.AlignCenter, ...); 0 for none.
    property int alignment: 0

    readonly property var effectiveMargins: TextViewRules.margins(margin, startMargin, topMargin, endMargin, bottomMargin)
    readonly property var effectiveStyle: TextViewRules.style(textStyle, textSize, setBold, textColor)
    readonly property var effectiveAlignment: TextViewRules.alignment(textAlign, alignment)
    readonly property alias truncated: label.truncated

    implicitWidth: label.implicitWidth + 2 * padding + effectiveMargins.left + effectiveMargins.right
    implicitHeight: label.implicitHeight + 2 * padding + effectiveMargins.top + effectiveMargins.bottom

    Rectangle {
        id: box
        objectName: "textViewBox"
        x: root.effectiveMargins.left
        y: root.effectiveMargins.top
        width: Math.max(0, root.width - root.effectiveMargins.left - root.effectiveMargins.right)
        height: Math.max(0, root.height - root.effectiveMargins.top - root.effectiveMargins.bottom)
        color: root.backgroundColor

        Text {
            id: label
            objectName: "textViewText"
            anchors.fill: parent
            anchors.margins: root.padding
            text: root.text
            textFormat: Text.PlainText
            font.pixelSize: root.effectiveStyle.size
            font.bold: root.effectiveStyle.bold
            color: root.effectiveStyle.color
            horizontalAlignment: root.effectiveAlignment.horizontal
            verticalAlignment: root.effectiveAlignment.vertical
            wrapMode: Text.NoWrap
            maximumLineCount: root.maxline
            elide: Text.ElideRight
        }
    }
}

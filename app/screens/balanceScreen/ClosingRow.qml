import QtQuick
import QtQuick.Controls

// One line of the closing table: seven columns of 4, 1, 4, 1, 4, 1 and 4 parts of the width, the
// narrow ones empty. Placed by hand: widths taken from a layout's own width would feed back into it.
Item {
    id: row

    property string method
    property string expected
    property string counted
    property string difference
    property bool bold: false
    // The cash line's difference stands out in red bold.
    property bool differenceAlert: false
    default property alias countedCell: countedHolder.data

    readonly property real unit: width / 19

    // Where the column starting at `parts` stands; counted from the right when mirrored.
    function columnX(parts) {
        return (row.LayoutMirroring.enabled ? 15 - parts : parts) * row.unit;
    }

    implicitHeight: Math.max(methodLabel.implicitHeight, expectedLabel.implicitHeight, countedHolder.height,
                             differenceLabel.implicitHeight)

    Label {
        id: methodLabel
        objectName: row.objectName.length > 0 ? row.objectName + "Method" : ""
        x: row.columnX(0)
        width: row.unit * 4
        text: row.method
        textFormat: Text.PlainText
        font.bold: row.bold
        wrapMode: Text.Wrap
    }
    Label {
        id: expectedLabel
        objectName: row.objectName.length > 0 ? row.objectName + "Expected" : ""
        x: row.columnX(5)
        width: row.unit * 4
        text: row.expected
        textFormat: Text.PlainText
        font.bold: row.bold
        wrapMode: Text.Wrap
    }
    Item {
        id: countedHolder
        x: row.columnX(10)
        width: row.unit * 4
        height: childrenRect.height
        Label {
            visible: row.counted.length > 0
            width: parent.width
            text: row.counted
            textFormat: Text.PlainText
            font.bold: row.bold
            wrapMode: Text.Wrap
        }
    }
    Label {
        id: differenceLabel
        objectName: row.objectName.length > 0 ? row.objectName + "Difference" : ""
        x: row.columnX(15)
        width: row.unit * 4
        text: row.difference
        textFormat: Text.PlainText
        color: row.differenceAlert ? "red" : methodLabel.color
        font.bold: row.bold || row.differenceAlert
        wrapMode: Text.Wrap
    }
}

import QtQuick
import QtQuick.Controls
import QtQuick.Layouts

// One line of the closing table: seven columns, the even ones narrow and empty.
RowLayout {
    id: row
    spacing: 0

    property string method
    property string expected
    property string counted
    property string difference
    property bool bold: false
    // The cash line's difference stands out in red bold.
    property bool differenceAlert: false
    default property alias countedCell: countedHolder.data

    readonly property real unit: width / 19

    Label {
        id: methodLabel
        objectName: row.objectName.length > 0 ? row.objectName + "Method" : ""
        Layout.preferredWidth: row.unit * 4
        text: row.method
        textFormat: Text.PlainText
        font.bold: row.bold
        wrapMode: Text.Wrap
    }
    Item {
        Layout.preferredWidth: row.unit
    }
    Label {
        objectName: row.objectName.length > 0 ? row.objectName + "Expected" : ""
        Layout.preferredWidth: row.unit * 4
        text: row.expected
        textFormat: Text.PlainText
        font.bold: row.bold
    }
    Item {
        Layout.preferredWidth: row.unit
    }
    Item {
        id: countedHolder
        Layout.preferredWidth: row.unit * 4
        implicitHeight: childrenRect.height
        Label {
            visible: row.counted.length > 0
            text: row.counted
            textFormat: Text.PlainText
            font.bold: row.bold
        }
    }
    Item {
        Layout.preferredWidth: row.unit
    }
    Label {
        objectName: row.objectName.length > 0 ? row.objectName + "Difference" : ""
        Layout.preferredWidth: row.unit * 4
        text: row.difference
        textFormat: Text.PlainText
        color: row.differenceAlert ? "red" : methodLabel.color
        font.bold: row.bold || row.differenceAlert
    }
}

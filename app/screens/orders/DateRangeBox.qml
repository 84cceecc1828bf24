import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import VeltPos.Widgets
import VeltPos.Screens

// The chosen range of days, or the invitation to choose one; the red cross forgets the range.
Rectangle {
    id: box
    objectName: "dateRangeBox"
    signal pickRequested

    implicitHeight: 44
    border.color: "#BDBDBD"
    border.width: 1

    TapHandler {
        onTapped: box.pickRequested()
    }

    RowLayout {
        anchors.fill: parent
        anchors.leftMargin: 12
        anchors.rightMargin: 4
        Label {
            objectName: "dateRangeText"
            Layout.fillWidth: true
            text: OrderProvider.dateRangeText !== "" ? OrderProvider.dateRangeText : Tr.text("selectDateRange")
            font.pixelSize: 16
            color: "black"
            elide: Text.ElideRight
            textFormat: Text.PlainText
        }
        ToolButton {
            objectName: "dateRangeClear"
            visible: OrderProvider.dateRangeText !== ""
            text: "\u2715"
            Material.foreground: "red"
            font.pixelSize: 18
            Accessible.name: "clear"
            onClicked: OrderProvider.clearDateRange()
        }
        Image {
            Layout.preferredWidth: 24
            Layout.preferredHeight: 24
            Layout.rightMargin: 8
            source: "qrc:/assets/images/icon_calendar.png"
        }
    }
}

import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import VeltPos.Widgets
import VeltPos.Screens

// A range of days chosen on a month grid: the first tap sets the start, the second the end (a day
// before the start starts again). Days from 1 January 2020 up to today can be chosen.
Dialog {
    id: picker
    objectName: "dateRangePicker"
    modal: true
    anchors.centerIn: Overlay.overlay
    width: Math.min(360, (parent ? parent.width : 360) - 24)

    signal rangeChosen(date start, date end)

    readonly property date firstDay: new Date(2020, 0, 1)
    property var start: null
    property var end: null
    property int month: new Date().getMonth()
    property int year: new Date().getFullYear()

    function sameDay(a, b) {
        return a && b && a.getFullYear() === b.getFullYear() && a.getMonth() === b.getMonth()
                && a.getDate() === b.getDate();
    }
    function choose(day) {
        if (!start || end || day < start) {
            start = day;
            end = null;
        } else {
            end = day;
        }
    }
    function shiftMonth(step) {
        const shown = new Date(year, month + step, 1);
        const today = new Date();
        if (shown < new Date(2020, 0, 1) || shown > today)
            return;
        month = shown.getMonth();
        year = shown.getFullYear();
    }

    onAboutToShow: {
        start = null;
        end = null;
        month = new Date().getMonth();
        year = new Date().getFullYear();
    }

    footer: DialogButtonBox {
        Button {
            objectName: "dateRangeCancel"
            text: Tr.text("cancel")
            DialogButtonBox.buttonRole: DialogButtonBox.RejectRole
            flat: true
        }
        Button {
            objectName: "dateRangeConfirm"
            text: Tr.text("confirm")
            enabled: picker.start !== null
            DialogButtonBox.buttonRole: DialogButtonBox.AcceptRole
            flat: true
        }
        onAccepted: {
            picker.close();
            picker.rangeChosen(picker.start, picker.end ? picker.end : picker.start);
        }
        onRejected: picker.close()
    }

    contentItem: ColumnLayout {
        spacing: 4
        Label {
            objectName: "dateRangeChosen"
            Layout.fillWidth: true
            horizontalAlignment: Text.AlignHCenter
            font.pixelSize: 16
            text: picker.start ? Qt.formatDate(picker.start, "yyyy-MM-dd") + " \u2013 "
                                 + (picker.end ? Qt.formatDate(picker.end, "yyyy-MM-dd") : "")
                               : Tr.text("selectDateRange")
        }
        RowLayout {
            Layout.fillWidth: true
            ToolButton {
                objectName: "datePreviousMonth"
                text: "\u2039"
                onClicked: picker.shiftMonth(-1)
            }
            Label {
                Layout.fillWidth: true
                horizontalAlignment: Text.AlignHCenter
                text: grid.title
                font.bold: true
            }
            ToolButton {
                objectName: "dateNextMonth"
                text: "\u203A"
                onClicked: picker.shiftMonth(1)
            }
        }
        DayOfWeekRow {
            Layout.fillWidth: true
            locale: grid.locale
        }
        MonthGrid {
            id: grid
            objectName: "dateMonthGrid"
            Layout.fillWidth: true
            month: picker.month
            year: picker.year
            delegate: Label {
                required property var model
                readonly property bool selectable: model.month === grid.month && model.date >= picker.firstDay
                                                   && model.date <= new Date()
                readonly property bool chosen: picker.sameDay(model.date, picker.start)
                                               || picker.sameDay(model.date, picker.end)
                readonly property bool between: picker.start && picker.end && model.date > picker.start
                                                && model.date < picker.end
                objectName: "day_" + Qt.formatDate(model.date, "yyyy-MM-dd")
                text: model.day
                horizontalAlignment: Text.AlignHCenter
                verticalAlignment: Text.AlignVCenter
                opacity: selectable ? 1 : 0.3
                color: chosen ? "white" : "black"
                background: Rectangle {
                    radius: 14
                    color: parent.chosen ? Material.accentColor : (parent.between ? "#B2DFDB" : "transparent")
                }
            }
            onClicked: date => {
                if (date >= picker.firstDay && date <= new Date() && date.getMonth() === grid.month)
                    picker.choose(date);
            }
        }
    }
}

import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import VeltPos.Screens

// Stands in for the dashboard until the selling screens exist: the opened shop and its cash session.
Page {
    id: page
    objectName: "dashboardPage"

    // The cash-open record handed over by the shop list.
    property var cashOpen

    DashboardSummary {
        id: summary
        cashOpen: page.cashOpen
    }

    ColumnLayout {
        anchors.centerIn: parent
        spacing: 12

        Label {
            objectName: "dashboardShopName"
            text: summary.shopName
            font.bold: true
            font.pixelSize: 26
        }
        Label {
            objectName: "dashboardSessionId"
            text: "Session " + summary.sessionId
        }
        Label {
            objectName: "dashboardCashOpen"
            text: "success: " + summary.cashOpenSuccess + ", APP_OPENED: " + summary.appOpened
        }
    }
}

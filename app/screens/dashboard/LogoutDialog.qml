import QtQuick
import VeltPos.Widgets

// The dashboard's logout question; it also says how many orders are still to be uploaded, since they
// stay on this till.
ConfirmDialog {
    objectName: "logoutDialog"
    title: "Logout"
    text: "Do you want to logout from the app?" + (OrderProvider.offlineCount > 0
                                                   ? "\n\n" + Tr.text("offlineOrdersOnLogout").arg(OrderProvider.offlineCount)
                                                   : "")
    cancelText: "Cancel"
    yesText: "Yes"
}

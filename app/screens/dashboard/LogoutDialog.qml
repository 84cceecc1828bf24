import QtQuick

// The dashboard's logout question.
ConfirmDialog {
    objectName: "logoutDialog"
    title: "Logout"
    text: "Do you want to logout from the app?"
    cancelText: "Cancel"
    yesText: "Yes"
}

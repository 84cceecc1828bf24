import QtQuick
import VeltPos.Widgets

// The "Please wait" indicator over `page` while a cash statement is on its way.
QtObject {
    required property Item page
    required property bool busy
    property var dialog: null

    onBusyChanged: {
        if (busy && !dialog) {
            dialog = DialogHelper.showProgressDialog(page);
        } else if (!busy && dialog) {
            dialog.close();
            dialog = null;
        }
    }
}

pragma Singleton
import QtQuick
import VeltPos.Constants
import VeltPos.Widgets

// Modal indicators shown over a page. Close one with Navigator.pop() or Navigator.closeTopDialog().
QtObject {
    readonly property Component progressDialog: Component {
        ProgressDialog {}
    }

    function showProgressDialog(page) {
        const dialog = progressDialog.createObject(page);
        // A dialog that goes with its page is closed while being destroyed: nothing left to destroy then.
        dialog.closed.connect(() => {
            if (typeof dialog.destroy === "function")
                dialog.destroy();
        });
        Navigator.addDialog(dialog);
        dialog.open();
        return dialog;
    }

    // Opens the coin-count dialog of `page`, the opening-balance dialog or the closing screen, which
    // holds it as `coinCountDialog` over the count it fills.
    function qtyDialog(page) {
        const dialog = page.coinCountDialog;
        dialog.open();
        return dialog;
    }
}

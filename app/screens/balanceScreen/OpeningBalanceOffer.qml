import QtQuick
import VeltPos.Screens

// Offers the opening-balance dialog over `page` once it is built, while the session waits for its
// opening count; the gate keeps it to one dialog at a time.
Item {
    id: offer

    required property Item page
    required property var cashOpen

    function check() {
        if (!OpeningBalanceGate.claim(offer.cashOpen))
            return;
        const dialog = dialogComponent.createObject(offer.page, {
            "cashOpen": offer.cashOpen
        });
        dialog.open();
    }

    Component {
        id: dialogComponent
        OpeningBalanceDialog {
            Component.onDestruction: OpeningBalanceGate.release()
        }
    }

    Component.onCompleted: Qt.callLater(check)
}

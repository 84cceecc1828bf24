import QtQuick
import VeltPos.Screens

// Offers the opening-balance dialog over `page` once it is built, while the session waits for its
// opening count; the gate keeps it to one dialog at a time. A popup closes while its page is hidden
// under another: it comes back with the page, until the statement is accepted.
Item {
    id: offer

    required property Item page
    required property var cashOpen
    property var dialog: null

    function check() {
        if (offer.dialog || !OpeningBalanceGate.claim(offer.cashOpen))
            return;
        offer.dialog = dialogComponent.createObject(offer.page, {
            "cashOpen": offer.cashOpen
        });
        offer.dialog.open();
    }

    Component {
        id: dialogComponent
        OpeningBalanceDialog {
            Component.onDestruction: OpeningBalanceGate.release()
        }
    }

    Connections {
        target: offer.page
        function onVisibleChanged() {
            if (offer.page.visible && offer.dialog && !offer.dialog.opened)
                offer.dialog.open();
        }
    }

    Component.onCompleted: Qt.callLater(check)
}

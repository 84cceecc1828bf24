import QtQuick

// Stands in for the orders list until it exists.
Item {
    objectName: "ordersPlaceholder"
}

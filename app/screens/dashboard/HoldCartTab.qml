import QtQuick

// Stands in for the held carts list until it exists.
Item {
    objectName: "holdCartPlaceholder"
}

import QtQuick
import VeltPos.Screens

// Changes a stored customer on the server and closes with the changed record.
CustomerForm {
    id: page
    objectName: "editCustomerPage"
    titleKey: "editCustomer"

    // The customer as JSON text, given by the selection page.
    property string customer

    formState: EditCustomerState {
        customer: page.customer
    }
}

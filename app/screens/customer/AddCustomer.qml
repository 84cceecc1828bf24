import QtQuick
import VeltPos.Screens

// Creates a customer on the server and closes with it.
CustomerForm {
    objectName: "addCustomerPage"
    titleKey: "addNewCustomer"
    formState: AddCustomerState {}
}

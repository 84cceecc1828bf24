#pragma once

#include <QObject>
#include <QUrl>
#include <QtQml/qqmlregistration.h>

// Every page the till shows, by name, with one table of where each lives in the screens module. QML
// says `Navigator.push(Pages.Cart)`; C++ says `Navigator::instance().push(Pages::Cart)`. (Not `Page`:
// QML has a Page type of its own.)
namespace Pages {
Q_NAMESPACE
QML_ELEMENT

enum Page {
    Splash,
    Login,
    ShopSelection,
    Dashboard,
    Home,
    Search,
    Cart,
    CustomerSelection,
    AddCustomer,
    EditCustomer,
    PaymentSelection,
    OrderConfirm,
    InvoicePrint,
    Orders,
    OrderDetail,
    HoldCartList,
    HoldCartDetails,
    Profile,
    ClosingBalance,
    SessionReport,
};
Q_ENUM_NS(Page)

// The page's QML file; an empty url for a number that names no page.
QUrl address(Page page);

} // namespace Pages

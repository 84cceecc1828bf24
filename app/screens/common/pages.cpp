/*
 * Translates page names into resource urls by searching one constexpr table, and hands that lookup
 * to the Navigator while static objects are initialised. The Navigator passes a plain int, which
 * the lambda casts back to the enum.
 */
#include "screens/common/pages.h"

#include <array>
#include <utility>

#include "customWidgets/navigator.h"

namespace {

// File names are relative to the Screens folder that address() puts in front. A page added to the
// enum needs its pair here, or address() returns an empty url for it; the order of the pairs does
// not matter, as they are matched by value.
constexpr std::array kAddresses{
    std::pair{Pages::Splash, "splash/SplashPage.qml"},
    std::pair{Pages::Login, "login/LoginPage.qml"},
    std::pair{Pages::ShopSelection, "shopSelectionDashboard/ShopSelection.qml"},
    std::pair{Pages::Dashboard, "dashboard/DashBoard.qml"},
    std::pair{Pages::Home, "home/HomePage.qml"},
    std::pair{Pages::Search, "search/SearchPage.qml"},
    std::pair{Pages::Cart, "cart/CartPage.qml"},
    std::pair{Pages::CustomerSelection, "customer/CustomerSelectionPage.qml"},
    std::pair{Pages::AddCustomer, "customer/AddCustomer.qml"},
    std::pair{Pages::EditCustomer, "customer/EditCustomer.qml"},
    std::pair{Pages::PaymentSelection, "paymentSelection/PaymentSelectionPage.qml"},
    std::pair{Pages::OrderConfirm, "orderConfirm/OrderConfirmPage.qml"},
    std::pair{Pages::InvoicePrint, "printing/InvoicePrintPage.qml"},
    std::pair{Pages::Orders, "orders/OrderPage.qml"},
    std::pair{Pages::OrderDetail, "orders/OrderDetailPage.qml"},
    std::pair{Pages::HoldCartList, "holdCart/HoldCartList.qml"},
    std::pair{Pages::HoldCartDetails, "holdCart/HoldCartDetails.qml"},
    std::pair{Pages::Profile, "profile/ProfilePage.qml"},
    std::pair{Pages::ClosingBalance, "balanceScreen/ClosingBalanceScreen.qml"},
    std::pair{Pages::SessionReport, "report/SessionReportPage.qml"},
};

// The navigator sits below the screens: it learns here where a page given by name lives, and that the
// till opens with the splash page.
[[maybe_unused]] const bool kNavigatorTold = [] {
    // The bool exists only so that a namespace-scope initialiser can make this call. The table
    // needs no initialisation at run time, so a lookup works however early it comes.
    Navigator::setPages([](int page) { return Pages::address(static_cast<Pages::Page>(page)); },
                        Pages::Splash);
    return true;
}();

} // namespace

namespace Pages {

QUrl address(Page page)
{
    for (const auto& [name, file] : kAddresses) {
        if (name == page)
            return QUrl(QStringLiteral("qrc:/VeltPos/Screens/") + QLatin1String(file));
    }
    return {};
}

} // namespace Pages

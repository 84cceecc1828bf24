#pragma once

#include <QUrl>

// Where the screens that others open live in the screens module.
namespace pages {

inline QUrl splash()
{
    return QUrl(QStringLiteral("qrc:/VeltPos/Screens/splash/SplashPage.qml"));
}

inline QUrl login()
{
    return QUrl(QStringLiteral("qrc:/VeltPos/Screens/login/LoginPage.qml"));
}

inline QUrl shopSelection()
{
    return QUrl(QStringLiteral("qrc:/VeltPos/Screens/shopSelectionDashboard/ShopSelection.qml"));
}

inline QUrl dashboard()
{
    return QUrl(QStringLiteral("qrc:/VeltPos/Screens/dashboard/DashBoard.qml"));
}

inline QUrl orderConfirm()
{
    return QUrl(QStringLiteral("qrc:/VeltPos/Screens/orderConfirm/OrderConfirmPage.qml"));
}

inline QUrl invoicePrint()
{
    return QUrl(QStringLiteral("qrc:/VeltPos/Screens/printing/InvoicePrintPage.qml"));
}

inline QUrl closingBalance()
{
    return QUrl(QStringLiteral("qrc:/VeltPos/Screens/balanceScreen/ClosingBalanceScreen.qml"));
}

} // namespace pages

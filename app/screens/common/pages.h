#pragma once

#include <QUrl>

// Where each screen of the session start lives in the screens module.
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

} // namespace pages

#pragma once

#include <QObject>
#include <QtQml/qqmlregistration.h>

#include <optional>

#include "screens/dashboard/connectivity_rule.h"

// Shows "online" and "offline" message bars while it exists, as the platform reports connection
// changes, and has the offline orders uploaded when the connection comes back (and once at the
// start of selling). Without a connectivity backend it stays silent.
class ConnectivityWatcher : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(bool listening READ listening CONSTANT)

public:
    explicit ConnectivityWatcher(QObject* parent = nullptr);

    bool listening() const { return m_rule.has_value(); }

private:
    void onReachabilityChanged(QNetworkInformation::Reachability reachability);

    std::optional<ConnectivityRule> m_rule;
};

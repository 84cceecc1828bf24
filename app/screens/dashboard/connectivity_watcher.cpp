#include "screens/dashboard/connectivity_watcher.h"

#include "customWidgets/message_bar.h"
#include "screens/common/translate.h"
#include "state/order_uploader.h"
#include "utils/log.h"

namespace {

// The platform's default backend, or any that can tell reachability (the default one needs a system
// bus on Linux). Tried once per run.
QNetworkInformation* backend()
{
    static QNetworkInformation* const loaded = [] {
        if (QNetworkInformation::loadDefaultBackend() ||
            QNetworkInformation::loadBackendByFeatures(QNetworkInformation::Feature::Reachability))
            return QNetworkInformation::instance();
        qCInfo(lcConnectivity) << "No network information backend; connection changes are not shown";
        return static_cast<QNetworkInformation*>(nullptr);
    }();
    return loaded;
}

} // namespace

ConnectivityWatcher::ConnectivityWatcher(QObject* parent)
    : QObject(parent)
{
    // Sales left offline by an earlier run go up once selling has started.
    OrderUploader::instance().catchUp(std::chrono::seconds(3));
    QNetworkInformation* information = backend();
    if (!information)
        return;
    m_rule.emplace(information->reachability());
    connect(information, &QNetworkInformation::reachabilityChanged, this,
            &ConnectivityWatcher::onReachabilityChanged);
}

void ConnectivityWatcher::onReachabilityChanged(QNetworkInformation::Reachability reachability)
{
    switch (m_rule->next(reachability)) {
    case ConnectivityRule::Message::Online:
        MessageBar::instance().showInfo(translate(QStringLiteral("online")));
        OrderUploader::instance().catchUp();
        break;
    case ConnectivityRule::Message::Offline:
        MessageBar::instance().showError(translate(QStringLiteral("offline")));
        break;
    case ConnectivityRule::Message::None:
        break;
    }
}

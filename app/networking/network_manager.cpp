/*
 * Builds network managers without cookies and keeps one for reads in each thread. A manager from
 * newNetworkManager has no parent, so its caller must own it; sharedReadManager ties its own to
 * the application object or to the end of the thread.
 */
#include "networking/network_manager.h"

#include <QCoreApplication>
#include <QNetworkAccessManager>
#include <QNetworkCookie>
#include <QNetworkCookieJar>
#include <QPointer>
#include <QThread>

namespace {

// Offers no cookie to a request and refuses those a reply sets.
class NoCookieJar : public QNetworkCookieJar {
public:
    using QNetworkCookieJar::QNetworkCookieJar;
    QList<QNetworkCookie> cookiesForUrl(const QUrl&) const override { return {}; }
    bool setCookiesFromUrl(const QList<QNetworkCookie>&, const QUrl&) override { return false; }
};

} // namespace

QNetworkAccessManager* newNetworkManager()
{
    auto* manager = new QNetworkAccessManager;
    manager->setCookieJar(new NoCookieJar(manager));
    // Credentials must never follow a redirect to another server.
    manager->setRedirectPolicy(QNetworkRequest::SameOriginRedirectPolicy);
    return manager;
}

QNetworkAccessManager& sharedReadManager()
{
    // The pointer turns null when the manager is deleted, so a later call builds a new one instead
    // of using a dead object.
    thread_local QPointer<QNetworkAccessManager> manager;
    if (!manager) {
        manager = newNetworkManager();
        QThread* thread = QThread::currentThread();
        // On the application's thread the application object deletes the manager. Another thread
        // still handles deferred deletions after finished, so its manager goes with it.
        if (QCoreApplication::instance() && thread == QCoreApplication::instance()->thread())
            manager->setParent(QCoreApplication::instance());
        else
            QObject::connect(thread, &QThread::finished, manager.data(), &QObject::deleteLater);
    }
    return *manager;
}

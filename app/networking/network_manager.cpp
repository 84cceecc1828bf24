#include "networking/network_manager.h"

#include <QCoreApplication>
#include <QNetworkAccessManager>
#include <QPointer>
#include <QThread>

QNetworkAccessManager& threadNetworkManager()
{
    thread_local QPointer<QNetworkAccessManager> manager;
    if (!manager) {
        manager = new QNetworkAccessManager;
        // Credentials must never follow a redirect to another server.
        manager->setRedirectPolicy(QNetworkRequest::SameOriginRedirectPolicy);
        QThread* thread = QThread::currentThread();
        if (QCoreApplication::instance() && thread == QCoreApplication::instance()->thread())
            manager->setParent(QCoreApplication::instance());
        else
            QObject::connect(thread, &QThread::finished, manager.data(), &QObject::deleteLater);
    }
    return *manager;
}

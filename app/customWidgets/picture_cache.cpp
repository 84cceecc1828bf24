#include "picture_cache.h"

#include <QNetworkAccessManager>
#include <QNetworkDiskCache>
#include <QNetworkReply>
#include <QNetworkRequest>

#include "utils/app_settings.h"
#include "utils/private_files.h"

namespace {

// Whatever QML asks for, nothing travels in clear text to another machine.
class PictureAccess : public QNetworkAccessManager {
public:
    using QNetworkAccessManager::QNetworkAccessManager;

protected:
    QNetworkReply* createRequest(Operation op, const QNetworkRequest& request, QIODevice* data) override
    {
        const QUrl url = request.url();
        const bool remote = url.scheme() == QLatin1String("http") || url.scheme() == QLatin1String("https");
        if (remote && !fetchAllowed(url)) {
            QNetworkRequest refused(request);
            // An address that fails at once, without leaving the machine.
            refused.setUrl(QUrl(QStringLiteral("refused:")));
            return QNetworkAccessManager::createRequest(op, refused, data);
        }
        return QNetworkAccessManager::createRequest(op, request, data);
    }
};

} // namespace

PictureCacheFactory::PictureCacheFactory(QString folder)
    : m_folder(std::move(folder))
{
}

QNetworkAccessManager* PictureCacheFactory::create(QObject* parent)
{
    // Customers' and cashiers' pictures: for the till's user only, like the store.
    private_files::makePrivateFolder(m_folder);
    auto* manager = new PictureAccess(parent);
    auto* cache = new QNetworkDiskCache(manager);
    cache->setCacheDirectory(m_folder);
    cache->setMaximumCacheSize(kMaximumBytes);
    manager->setCache(cache);
    return manager;
}

#include "picture_cache.h"

#include <QNetworkAccessManager>
#include <QNetworkDiskCache>

PictureCacheFactory::PictureCacheFactory(QString folder)
    : m_folder(std::move(folder))
{
}

QNetworkAccessManager* PictureCacheFactory::create(QObject* parent)
{
    auto* manager = new QNetworkAccessManager(parent);
    auto* cache = new QNetworkDiskCache(manager);
    cache->setCacheDirectory(m_folder);
    cache->setMaximumCacheSize(kMaximumBytes);
    manager->setCache(cache);
    return manager;
}

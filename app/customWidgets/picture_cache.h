#pragma once

#include <QQmlNetworkAccessManagerFactory>
#include <QString>

// Network access for QML with pictures kept on disk under `folder`, so product and cashier pictures
// load again without the server.
class PictureCacheFactory : public QQmlNetworkAccessManagerFactory {
public:
    static constexpr qint64 kMaximumBytes = 100 * 1024 * 1024;

    explicit PictureCacheFactory(QString folder);
    QNetworkAccessManager* create(QObject* parent) override;

    QString folder() const { return m_folder; }

private:
    QString m_folder;
};

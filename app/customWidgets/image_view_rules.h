#pragma once

#include <QObject>
#include <QUrl>
#include <QVariant>
#include <QtQml/qqmlregistration.h>

class QJSEngine;
class QQmlEngine;

// What ImageView fetches: an absent address counts as the empty one, which fetches nothing and keeps
// the placeholder; so does an address the till may not fetch (plain http to another machine).
class ImageViewRules : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    static constexpr const char* kPlaceholder = "qrc:/assets/images/placeholder.png";

    Q_INVOKABLE static QUrl pictureSource(const QVariant& address);
    Q_INVOKABLE static QUrl placeholder() { return QUrl(QString::fromLatin1(kPlaceholder)); }

    static ImageViewRules* create(QQmlEngine*, QJSEngine*);

private:
    ImageViewRules() = default;
};

#include "image_view_rules.h"

#include <QJSEngine>
#include <QJSValue>

#include "utils/app_settings.h"

QUrl ImageViewRules::pictureSource(const QVariant& address)
{
    QVariant value = address;
    if (value.canConvert<QJSValue>())
        value = value.value<QJSValue>().toVariant();
    if (!value.isValid() || value.isNull())
        return {};
    const QString text = value.toString().trimmed();
    if (text.isEmpty())
        return {};
    const QUrl url(text);
    // Pictures follow the server address's rule: https, or http to this machine; the till's own
    // resources and relative addresses stay local.
    const bool local = url.scheme() == QLatin1String("qrc") || (url.scheme().isEmpty() && url.host().isEmpty());
    if (!local && !fetchAllowed(url))
        return {};
    return url;
}

ImageViewRules* ImageViewRules::create(QQmlEngine*, QJSEngine*)
{
    static ImageViewRules* const instance = new ImageViewRules;
    QJSEngine::setObjectOwnership(instance, QJSEngine::CppOwnership);
    return instance;
}

#include "image_view_rules.h"

#include <QJSEngine>
#include <QJSValue>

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
    return QUrl(text);
}

ImageViewRules* ImageViewRules::create(QQmlEngine*, QJSEngine*)
{
    static ImageViewRules* const instance = new ImageViewRules;
    QJSEngine::setObjectOwnership(instance, QJSEngine::CppOwnership);
    return instance;
}

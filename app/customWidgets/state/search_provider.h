#pragma once

#include "state/app_wide.h"

#include <QObject>
#include <QtQml/qqmlregistration.h>

class QQmlEngine;

// The product search text and its results; starts empty.
class SearchProvider : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    POS_APP_WIDE_OBJECT(SearchProvider)

signals:
    void changed();
};

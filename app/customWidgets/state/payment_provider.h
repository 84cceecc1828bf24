#pragma once

#include "state/app_wide.h"

#include <QObject>
#include <QtQml/qqmlregistration.h>

class QQmlEngine;

// The payment lines being entered on the payment screen; starts empty.
class PaymentProvider : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    POS_APP_WIDE_OBJECT(PaymentProvider)

signals:
    void changed();
};

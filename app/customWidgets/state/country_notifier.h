/*
 * Keeps the country list for QML, which sees loaded and count through one changed signal, and for
 * C++ code, which reads the list through countries().
 */
#pragma once

#include "models/splash/splash_response.h"
#include "state/app_wide.h"
#include <QObject>
#include <QtQml/qqmlregistration.h>

#include <vector>

class QQmlEngine;

// The countries of the customer forms.
class CountryNotifier : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(bool loaded READ loaded NOTIFY changed)
    Q_PROPERTY(int count READ count NOTIFY changed)
    POS_APP_WIDE_OBJECT(CountryNotifier)

public:
    bool loaded() const { return m_loaded; }
    int count() const { return static_cast<int>(m_items.size()); }
    const std::vector<Country>& countries() const { return m_items; }

signals:
    void changed();

private:
    std::vector<Country> m_items;
    // Tells an empty list from one not yet read; count is 0 for both.
    bool m_loaded = false;
};

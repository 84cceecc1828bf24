#pragma once

#include "state/app_wide.h"

#include "models/product/product.h"

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

#include <cstdint>
#include <vector>

class MyDatabase;
class QQmlEngine;

// The products found by the latest search of the local catalogue: a run of digits is looked up
// among barcodes, any other text with a letter, digit or underscore among names and references.
// The results are records of their own, read anew by each query, and outlive the search page.
class SearchProvider : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(int count READ count NOTIFY changed)
    POS_APP_WIDE_OBJECT(SearchProvider)

public:
    // A provider of its own over `database`, for tests; the application uses instance().
    explicit SearchProvider(MyDatabase& database, QObject* parent = nullptr);

    const std::vector<ProductRef>& results() const { return m_results; }
    int count() const { return static_cast<int>(m_results.size()); }

    // Runs the query for the text and publishes its results. A text without a letter, digit or
    // underscore (only spaces or symbols) leaves the results as they are, without a notification.
    Q_INVOKABLE void queryProductFromDatabase(const QString& text);

    // The whole text is an optionally negative run of digits.
    static bool isNumeric(const QString& text);
    // The text holds at least one ASCII letter, digit or underscore.
    static bool isMixed(const QString& text);

signals:
    void changed();

private:
    void publish(std::vector<ProductRef> results);
    MyDatabase& database() const;

    MyDatabase* m_database = nullptr;
    std::vector<ProductRef> m_results;
    // Counts the queries issued; a reply that is not the latest one's is dropped.
    std::uint64_t m_issued = 0;
};

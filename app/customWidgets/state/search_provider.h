#pragma once

#include "state/app_wide.h"

#include "models/product/product.h"
#include "storage/database/my_database.h"

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class QQmlEngine;

// The products found by the latest search of the local catalogue: a run of digits is looked up
// among barcodes, any other text with a letter, digit or underscore (of any script) among names and
// references, where % and _ match only themselves.
// The results are records of their own, read anew by each query, and outlive the search page.
// A query reads the first page of matches; the rest are read a page at a time as the results are
// scrolled (a first digit can match most of a large catalogue). A query that a newer keystroke has
// superseded before the database came to it is not run.
class SearchProvider : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(int count READ count NOTIFY changed)
    POS_APP_WIDE_OBJECT(SearchProvider)

public:
    // A provider of its own over `database`, for tests; the application uses instance().
    explicit SearchProvider(MyDatabase& database, QObject* parent = nullptr);

    // Records read per query, then per further page.
    static constexpr std::size_t kPageSize = 100;

    // The records read so far, in the order found.
    const std::vector<ProductRef>& results() const { return m_results; }
    int count() const { return static_cast<int>(m_results.size()); }
    // Matches may remain beyond the records read.
    bool hasMore() const { return m_hasMore; }
    // Reads the next page of matches; `appended` tells of them. Nothing while a page is on its way.
    void loadMore();

    // Runs the query for the text and publishes its results. A text without a letter, digit or
    // underscore (only spaces or symbols) leaves the results as they are, without a notification.
    Q_INVOKABLE void queryProductFromDatabase(const QString& text);

    // The whole text is an optionally negative run of digits.
    static bool isNumeric(const QString& text);
    // The text holds at least one letter, digit or underscore, of any script.
    static bool isMixed(const QString& text);

signals:
    // A new list of results.
    void changed();
    // More records of the same results, from index `from` on.
    void appended(int from);

private:
    struct Query {
        productSearch::Field field = productSearch::Field::NameOrCode;
        std::string keyword;
    };

    // One page more than shown is read, to know whether there are more.
    QFuture<ProductPage> findPage(const Query& query, std::int64_t afterId,
                                  std::function<bool()> stillWanted = {});
    void publish(Query query, std::vector<Product> first);
    MyDatabase& database() const;

    MyDatabase* m_database = nullptr;
    // What the shown results are the matches of.
    Query m_shown;
    bool m_hasMore = false;
    // Counts the lists published; a page read for an earlier list is dropped.
    std::uint64_t m_published = 0;
    // The list whose next page is on its way, if any.
    std::optional<std::uint64_t> m_pageFor;
    std::vector<ProductRef> m_results;
    // Counts the queries issued; a reply that is not the latest one's is dropped. Shared with the
    // database thread, which skips a query no longer the latest.
    std::shared_ptr<std::atomic<std::uint64_t>> m_issued = std::make_shared<std::atomic<std::uint64_t>>(0);
};

#include "state/search_provider.h"

#include "storage/database/my_database.h"

#include <QRegularExpression>

#include <algorithm>
#include <memory>

SearchProvider::SearchProvider() = default;

SearchProvider::SearchProvider(MyDatabase& database, QObject* parent)
    : QObject(parent)
    , m_database(&database)
{
}

MyDatabase& SearchProvider::database() const
{
    return m_database ? *m_database : MyDatabase::db();
}

bool SearchProvider::isNumeric(const QString& text)
{
    // Anchored as a whole, so a trailing line break does not slip through as `$` would let it.
    static const QRegularExpression numeric(QRegularExpression::anchoredPattern(QStringLiteral("-?[0-9]+")));
    return numeric.match(text).hasMatch();
}

bool SearchProvider::isMixed(const QString& text)
{
    // Letters and digits of every script: a name may be written in any language the till ships.
    const QList<uint> characters = text.toUcs4();
    return std::any_of(characters.begin(), characters.end(),
                       [](uint c) { return c == '_' || QChar::isLetterOrNumber(static_cast<char32_t>(c)); });
}

namespace {
void appendRecords(std::vector<ProductRef>& results, std::vector<Product> records)
{
    results.reserve(results.size() + records.size());
    for (Product& product : records)
        results.push_back(std::make_shared<Product>(std::move(product)));
}
} // namespace

void SearchProvider::queryProductFromDatabase(const QString& text)
{
    QFuture<ProductHits> hits;
    if (text.isEmpty()) {
        ++m_issued;
        publish({}, {});
        return;
    }
    if (isNumeric(text))
        hits = database().findProductsByBarCode(text.toStdString(), kPageSize);
    else if (isMixed(text))
        hits = database().findProductsByDefaultCode(text.toStdString(), kPageSize);
    else
        return;

    const std::uint64_t ticket = ++m_issued;
    whenLoaded(this, hits, "The search results", [this, ticket](ProductHits found) {
        if (ticket == m_issued)
            publish(std::move(found.ids), std::move(found.first));
    });
}

void SearchProvider::publish(std::vector<std::int64_t> ids, std::vector<Product> first)
{
    ++m_published;
    m_ids = std::move(ids);
    m_nextId = std::min(kPageSize, m_ids.size());
    m_results.clear();
    appendRecords(m_results, std::move(first));
    emit changed();
}

void SearchProvider::loadMore()
{
    if (m_pageFor == m_published || !hasMore())
        return;
    const std::size_t end = std::min(m_nextId + kPageSize, m_ids.size());
    std::vector<std::int64_t> page(m_ids.begin() + static_cast<std::ptrdiff_t>(m_nextId),
                                   m_ids.begin() + static_cast<std::ptrdiff_t>(end));
    // Tied to the list shown: a query issued but not yet answered must not take this page.
    const std::uint64_t ticket = m_published;
    m_pageFor = ticket;
    whenSettled(
        this, database().getProductsWithIds(std::move(page)), "More search results",
        [this, ticket, end](std::vector<Product> records) {
            if (ticket != m_published)
                return;
            // Products removed since the query are simply left out.
            m_nextId = end;
            const int from = count();
            appendRecords(m_results, std::move(records));
            emit appended(from);
        },
        [this, ticket] {
            if (m_pageFor == ticket)
                m_pageFor.reset();
        });
}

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

QFuture<ProductPage> SearchProvider::findPage(const Query& query, std::int64_t afterId,
                                              std::function<bool()> stillWanted)
{
    return database().findProducts(query.field, query.keyword, afterId, static_cast<int>(kPageSize) + 1,
                                   std::move(stillWanted));
}

void SearchProvider::queryProductFromDatabase(const QString& text)
{
    if (text.isEmpty()) {
        ++*m_issued;
        publish({}, {});
        return;
    }
    Query query{productSearch::Field::NameOrCode, text.toStdString()};
    if (isNumeric(text))
        query.field = productSearch::Field::Barcode;
    else if (!isMixed(text))
        return;

    const std::uint64_t ticket = ++*m_issued;
    // Typing outruns the database: a query whose turn comes after the next keystroke is skipped there.
    auto stillWanted = [issued = m_issued, ticket] { return issued->load() == ticket; };
    whenLoaded(this, findPage(query, 0, std::move(stillWanted)), "The search results",
               [this, ticket, query](ProductPage found) {
                   if (!found.dropped && ticket == m_issued->load())
                       publish(query, std::move(found.products));
               });
}

void SearchProvider::publish(Query query, std::vector<Product> first)
{
    ++m_published;
    m_shown = std::move(query);
    m_hasMore = first.size() > kPageSize;
    first.resize(std::min(first.size(), kPageSize));
    m_results.clear();
    appendRecords(m_results, std::move(first));
    emit changed();
}

void SearchProvider::loadMore()
{
    if (m_pageFor == m_published || !hasMore() || m_results.empty())
        return;
    // Tied to the list shown: a query issued but not yet answered must not take this page.
    const std::uint64_t ticket = m_published;
    m_pageFor = ticket;
    whenSettled(
        this, findPage(m_shown, m_results.back()->id.value_or(0)), "More search results",
        [this, ticket](ProductPage page) {
            if (ticket != m_published)
                return;
            m_hasMore = page.products.size() > kPageSize;
            page.products.resize(std::min(page.products.size(), kPageSize));
            const int from = count();
            appendRecords(m_results, std::move(page.products));
            emit appended(from);
        },
        [this, ticket] {
            if (m_pageFor == ticket)
                m_pageFor.reset();
        });
}

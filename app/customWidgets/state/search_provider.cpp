#include "state/search_provider.h"

#include "storage/database/my_database.h"

#include <QRegularExpression>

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
    static const QRegularExpression word(QStringLiteral("[A-Za-z0-9_]"));
    return word.match(text).hasMatch();
}

void SearchProvider::queryProductFromDatabase(const QString& text)
{
    QFuture<std::vector<Product>> rows;
    if (text.isEmpty()) {
        ++m_issued;
        publish({});
        return;
    }
    if (isNumeric(text))
        rows = database().getProductsQueryBarCode(text.toStdString());
    else if (isMixed(text))
        rows = database().getProductsQueryDefaultCode(text.toStdString());
    else
        return;

    const std::uint64_t ticket = ++m_issued;
    whenLoaded(this, rows, "The search results", [this, ticket](std::vector<Product> found) {
        if (ticket != m_issued)
            return;
        std::vector<ProductRef> results;
        results.reserve(found.size());
        for (Product& product : found)
            results.push_back(std::make_shared<Product>(std::move(product)));
        publish(std::move(results));
    });
}

void SearchProvider::publish(std::vector<ProductRef> results)
{
    m_results = std::move(results);
    emit changed();
}

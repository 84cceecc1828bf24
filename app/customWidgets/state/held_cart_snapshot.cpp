/*
 * Builds a held-cart record from the lines, customer and time, and hands it to the database as
 * JSON text.
 */
#include "state/held_cart_snapshot.h"

#include <QDateTime>

#include <string>

#include "models/holdCart/hold_cart_model.h"
#include "storage/database/my_database.h"

namespace heldcart {

QString stamp(const QDateTime& time)
{
    return time.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
}

QFuture<std::int64_t> store(MyDatabase& database, const std::vector<ProductRef>& lines,
                            const std::optional<Customer>& customer, const QDateTime& time)
{
    HoldCartModel held;
    held.date = stamp(time).toStdString();
    held.customer = customer;
    held.products.emplace();
    for (const ProductRef& line : lines)
        held.products->push_back(*line);
    // The JSON text is made here, before the call returns, so later edits to the shared lines do
    // not reach it.
    return database.insertHoldCartData(*held.date, json::toText(held.toJson()));
}

} // namespace heldcart

#pragma once

#include <QFuture>
#include <QString>

#include <cstdint>
#include <optional>
#include <vector>

#include "models/customer/customer.h"
#include "models/product/product.h"

class MyDatabase;
class QDateTime;

// A cart held aside: its lines and customer as they are now, stored under a stamp of the time.
namespace heldcart {

// The stamp of every held cart: on the 24-hour clock, so carts held twelve hours apart differ.
QString stamp(const QDateTime& time);

// Stores a snapshot of `lines` and `customer` as a held cart stamped `time`. Result: the row id; a
// failed write fails the future, and the caller keeps its cart.
QFuture<std::int64_t> store(MyDatabase& database, const std::vector<ProductRef>& lines,
                            const std::optional<Customer>& customer, const QDateTime& time);

} // namespace heldcart

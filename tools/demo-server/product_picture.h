#pragma once

#include <QByteArray>

#include <string>

namespace demo {

// A product's picture, so the demo catalogue looks like a shop: a square in a colour of its own per
// category (`category` of `categoryCount`) with the initials of the first two words of `name` in
// white. PNG, 320 x 320; the same arguments always give the same bytes.
QByteArray productPicture(const std::string& name, int category, int categoryCount);

} // namespace demo

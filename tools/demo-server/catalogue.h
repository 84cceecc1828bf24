#pragma once

#include "demo_json.h"

#include <QByteArray>

#include <cstdint>
#include <string>

namespace demo {

// The product catalogue, generated from the product's index so that any page of a very large
// catalogue is built on demand and the same every time.
class Catalogue {
public:
    explicit Catalogue(std::int64_t productCount);

    // Image addresses point back at this server, whose port is known only once it listens.
    void setImageBase(std::string imageBase) { m_imageBase = std::move(imageBase); }

    std::int64_t productCount() const { return m_productCount; }
    Json productPage(std::int64_t offset, std::int64_t limit) const;
    Json product(std::int64_t index) const;
    // The PNG picture of the product with that id (coloured by its category, with its initials);
    // empty when there is no such product.
    QByteArray picture(std::int64_t productId) const;

    static std::int64_t categoryCount();
    Json categoryPage(std::int64_t offset, std::int64_t limit) const;

    // Two price lists over the first products: the public prices and a members' discount.
    Json priceLists() const;

    // Price without taxes of the product with that id, in cents; -1 when there is none.
    std::int64_t unitCents(std::int64_t productId) const;

private:
    std::int64_t m_productCount;
    std::string m_imageBase;
};

// "12.30" for 1230: prices travel as decimal text.
std::string centsText(std::int64_t cents);

} // namespace demo

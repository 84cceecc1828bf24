#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "models/product/product.h"

// "Product <id>" at 10 without taxes, 11.5 with, a tax rate of 0.15: the record most selling tests
// start from before setting what they look at.
inline Product sampleProduct(std::int64_t id)
{
    Product product;
    product.id = id;
    product.display_name = "Product " + std::to_string(id);
    product.unit_price = "10";
    product.price_tax_inclusive = "11.5";
    product.unitTax = "0.15";
    return product;
}

inline ProductRef sampleProductRef(std::int64_t id)
{
    return std::make_shared<Product>(sampleProduct(id));
}

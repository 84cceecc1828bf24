#pragma once

#include <QFuture>

#include <cstdint>
#include <string>
#include <vector>

#include "storage/database/my_database.h"

// A small catalogue whose barcodes, names and references overlap on purpose: reference 4006 and
// barcodes holding 4006, a negative-looking barcode, names with "ab" in either case, LIKE's wildcard
// characters in a name and a reference, and names in Chinese and Arabic.
inline std::vector<Product> searchCatalogue()
{
    auto product = [](std::int64_t id, const char* name, const char* reference, const char* barcode) {
        Product p;
        p.id = id;
        p.display_name = name;
        if (reference)
            p.default_code = reference;
        p.barcode = barcode;
        p.unit_price = "10.0";
        p.price_tax_inclusive = "11.5";
        p.unitTax = "0.15";
        p.uom_name = "Units";
        return p;
    };
    return {
        product(1, "Apple Juice", "4006", "1110001"),  product(2, "Power Cord", "CB-1", "5400600"),
        product(3, "Table Lamp", nullptr, "99-12"),    product(4, "Baby Food", "XAB9", "4006123"),
        product(5, "O'Brien's Tea", "TEA", "7770001"),  product(6, "Mugs 50% off", "MUG_2", "8880001"),
        product(7, "Mugs 500", "MUG-2", "8880002"),    product(8, "苹果汁", "ZH-1", "8880003"),
        product(9, "شاي أخضر", "AR-1", "8880004"),
    };
}

inline void storeSearchCatalogue(MyDatabase& database)
{
    std::vector<Product> products = searchCatalogue();
    database.insertProducts(products).waitForFinished();
}

// `count` products named "Bulk <n>" with ids from 1000 on, each barcode holding "777".
inline void storeBulkProducts(MyDatabase& database, int count)
{
    std::vector<Product> products(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i) {
        Product& p = products[static_cast<std::size_t>(i)];
        p.id = 1000 + i;
        p.display_name = "Bulk " + std::to_string(i);
        p.barcode = "777" + std::to_string(i);
        p.unit_price = "1.0";
    }
    database.insertProducts(products).waitForFinished();
}

inline std::vector<std::int64_t> idsOf(const std::vector<ProductRef>& products)
{
    std::vector<std::int64_t> ids;
    for (const ProductRef& product : products)
        ids.push_back(product->id.value_or(-1));
    return ids;
}

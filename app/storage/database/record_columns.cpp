/*
 * Ties column names to the Product and Customer members that are written to them. Each entry pairs
 * a name with a function instantiated for one member, so binding a value needs no lookup by name.
 * RecordBinder takes these lists, puts them in the order of a table's columns and calls them for
 * each record.
 */
#include "storage/database/record_columns.h"

namespace sql {

namespace {

// The order here is free, because RecordBinder searches by name: barcode is seventh in this list
// but twelfth in the products table, so it is bound as parameter 12. A column added to that table
// needs an entry here, or building the binder throws.
const ColumnWriter<Product> kProductColumns[] = {
    {"id", bindField<Product, &Product::id>},
    {"uom_id", bindField<Product, &Product::uom_id>},
    {"unit_count", bindField<Product, &Product::unit_count>},
    {"discount", bindField<Product, &Product::discount>},
    {"uom_name", bindField<Product, &Product::uom_name>},
    {"to_weight", bindField<Product, &Product::to_weight>},
    {"barcode", bindField<Product, &Product::barcode>},
    {"pos_categ_id", bindField<Product, &Product::pos_categ_id>},
    {"image_url", bindField<Product, &Product::image_url>},
    {"price_tax_inclusive", bindField<Product, &Product::price_tax_inclusive>},
    {"price_tax_exclusive", bindField<Product, &Product::price_tax_exclusive>},
    {"unitTax", bindField<Product, &Product::unitTax>},
    {"unit_price", bindField<Product, &Product::unit_price>},
    {"lst_price", bindField<Product, &Product::lst_price>},
    {"display_name", bindField<Product, &Product::display_name>},
    {"default_code", bindField<Product, &Product::default_code>},
};

// Matched by name as well: email is twelfth here and fifteenth in the customers table, so it is
// bound as parameter 15.
const ColumnWriter<Customer> kCustomerColumns[] = {
    {"id", bindField<Customer, &Customer::id>},
    {"name", bindField<Customer, &Customer::name>},
    {"street", bindField<Customer, &Customer::street>},
    {"state_id", bindField<Customer, &Customer::state_id>},
    {"city", bindField<Customer, &Customer::city>},
    {"vat", bindField<Customer, &Customer::vat>},
    {"country_id", bindField<Customer, &Customer::country_id>},
    {"property_product_pricelist", bindField<Customer, &Customer::property_product_pricelist>},
    {"phone", bindField<Customer, &Customer::phone>},
    {"zip", bindField<Customer, &Customer::zip>},
    {"property_account_position_id", bindField<Customer, &Customer::property_account_position_id>},
    {"email", bindField<Customer, &Customer::email>},
    {"barcode", bindField<Customer, &Customer::barcode>},
    {"mobile", bindField<Customer, &Customer::mobile>},
    {"write_date", bindField<Customer, &Customer::write_date>},
    {"sync_status", bindField<Customer, &Customer::sync_status>},
};

} // namespace

std::span<const ColumnWriter<Product>> productColumns()
{
    // The span only points at the array, and RecordBinder keeps pointers to its entries; both stay
    // valid because the array has static storage.
    return kProductColumns;
}

std::span<const ColumnWriter<Customer>> customerColumns()
{
    return kCustomerColumns;
}

} // namespace sql

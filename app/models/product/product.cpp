/*
 * Binds the JSON keys of a product and of a catalogue page to their members and builds each
 * record's static table from those lists. `fromText` takes another path: it hands the reply's text
 * to `json::readPage` together with a page shape that names the list and the count.
 */
#include "models/product/product.h"

#include "models/common/page_reader.h"
#include "models/common/record_fields.h"

namespace {
constexpr const char* kProduct = "Product";
constexpr const char* kProductResponse = "ProductResponse";

// In the order fromJson reads them, which decides which of two wrong values is reported.
constexpr json::Field<Product> kProductFields[] = {
    {"id", &Product::id},
    {"uom_id", &Product::uom_id},
    {"unit_count", &Product::unit_count},
    {"discount", &Product::discount},
    {"uom_name", &Product::uom_name},
    {"to_weight", &Product::to_weight},
    {"barcode", &Product::barcode},
    {"pos_categ_id", &Product::pos_categ_id},
    {"image_url", &Product::image_url},
    {"price_tax_inclusive", &Product::price_tax_inclusive},
    {"price_tax_exclusive", &Product::price_tax_exclusive},
    {"unitTax", &Product::unitTax},
    {"unit_price", &Product::unit_price},
    {"lst_price", &Product::lst_price},
    {"display_name", &Product::display_name},
    {"default_code", &Product::default_code},
};

constexpr json::Field<ProductResponse> kProductResponseFields[] = {
    json::listField<&ProductResponse::products>("products"),
    {"product_count", &ProductResponse::product_count},
};

// Repeats the two keys and members of kProductResponseFields for the text reader. A key changed in
// one place only would make `fromText` and the table disagree.
const json::PageShape<ProductResponse, Product> kProductPage = {
    "products", "product_count", &ProductResponse::products, &ProductResponse::product_count};

} // namespace

// `constinit` rejects a table that needs run-time set-up, so static initialisers elsewhere can use
// it whatever their order.
constinit const json::Table<Product> Product::table = {kProduct, kProductFields};
constinit const json::Table<ProductResponse> ProductResponse::table = {kProductResponse, kProductResponseFields};

ProductResponse ProductResponse::fromText(std::string_view text)
{
    return json::readPage(text, kProductPage);
}

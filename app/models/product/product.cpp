#include "models/product/product.h"

#include "models/common/page_reader.h"

namespace {
constexpr const char* kProduct = "Product";
constexpr const char* kProductResponse = "ProductResponse";

void readUnitCount(Product& p, json::Json&& value, std::string_view record, const char* key)
{
    p.unit_count = json::integerValue(value, record, key).value_or(1);
}

// In the order fromJson reads them, which decides which of two wrong values is reported.
const json::FieldReader<Product> kProductFields[] = {
    {"id", json::integerField<Product, &Product::id>},
    {"uom_id", json::integerField<Product, &Product::uom_id>},
    {"unit_count", readUnitCount},
    {"discount", json::textField<Product, &Product::discount>},
    {"uom_name", json::textField<Product, &Product::uom_name>},
    {"to_weight", json::anyField<Product, &Product::to_weight>},
    {"barcode", json::textField<Product, &Product::barcode>},
    {"pos_categ_id", json::anyField<Product, &Product::pos_categ_id>},
    {"image_url", json::textField<Product, &Product::image_url>},
    {"price_tax_inclusive", json::textField<Product, &Product::price_tax_inclusive>},
    {"price_tax_exclusive", json::textField<Product, &Product::price_tax_exclusive>},
    {"unitTax", json::textField<Product, &Product::unitTax>},
    {"unit_price", json::textField<Product, &Product::unit_price>},
    {"lst_price", json::textField<Product, &Product::lst_price>},
    {"display_name", json::textField<Product, &Product::display_name>},
    {"default_code", json::textField<Product, &Product::default_code>},
};

const json::PageShape<ProductResponse, Product> kProductPage = {
    kProductResponse, "products", "product_count", &ProductResponse::products, &ProductResponse::product_count,
    kProduct,         kProductFields,
};

} // namespace

Product Product::fromJson(const json::Json& object)
{
    json::requireObject(object, kProduct);
    Product p;
    json::readFields<Product>(p, kProductFields, object, kProduct);
    return p;
}

json::Json Product::toJson() const
{
    json::Json j = json::Json::object();
    // Room for all sixteen keys at once: a growing object copies its members, keys and values alike.
    j.get_ref<json::Json::object_t&>().reserve(16);
    j["id"] = json::write(id);
    j["uom_id"] = json::write(uom_id);
    j["unit_count"] = unit_count;
    j["discount"] = json::write(discount);
    j["uom_name"] = json::write(uom_name);
    j["to_weight"] = to_weight;
    j["barcode"] = json::write(barcode);
    j["pos_categ_id"] = pos_categ_id;
    j["image_url"] = json::write(image_url);
    j["price_tax_inclusive"] = json::write(price_tax_inclusive);
    j["price_tax_exclusive"] = json::write(price_tax_exclusive);
    j["unitTax"] = json::write(unitTax);
    j["unit_price"] = json::write(unit_price);
    j["lst_price"] = json::write(lst_price);
    j["display_name"] = json::write(display_name);
    j["default_code"] = json::write(default_code);
    return j;
}

ProductResponse ProductResponse::fromJson(const json::Json& object)
{
    json::requireObject(object, kProductResponse);
    ProductResponse r;
    r.readBase(object, kProductResponse);
    r.products = json::readList<Product>(object, kProductResponse, "products");
    r.product_count = json::readInteger(object, kProductResponse, "product_count");
    return r;
}

json::Json ProductResponse::toJson() const
{
    json::Json j = json::Json::object();
    writeBase(j);
    j["products"] = json::writeList(products);
    j["product_count"] = json::write(product_count);
    return j;
}

ProductResponse ProductResponse::fromText(std::string_view text)
{
    return json::readPage(text, kProductPage);
}

#include "models/product/product.h"

namespace {
constexpr const char* kProduct = "Product";
constexpr const char* kProductResponse = "ProductResponse";
} // namespace

Product Product::fromJson(const json::Json& object)
{
    json::requireObject(object, kProduct);
    Product p;
    p.id = json::readInteger(object, kProduct, "id");
    p.uom_id = json::readInteger(object, kProduct, "uom_id");
    p.unit_count = json::readInteger(object, kProduct, "unit_count").value_or(1);
    p.discount = json::readText(object, kProduct, "discount");
    p.uom_name = json::readText(object, kProduct, "uom_name");
    p.to_weight = json::readAny(object, kProduct, "to_weight");
    p.barcode = json::readText(object, kProduct, "barcode");
    p.pos_categ_id = json::readAny(object, kProduct, "pos_categ_id");
    p.image_url = json::readText(object, kProduct, "image_url");
    p.price_tax_inclusive = json::readText(object, kProduct, "price_tax_inclusive");
    p.price_tax_exclusive = json::readText(object, kProduct, "price_tax_exclusive");
    p.unitTax = json::readText(object, kProduct, "unitTax");
    p.unit_price = json::readText(object, kProduct, "unit_price");
    p.lst_price = json::readText(object, kProduct, "lst_price");
    p.display_name = json::readText(object, kProduct, "display_name");
    p.default_code = json::readText(object, kProduct, "default_code");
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

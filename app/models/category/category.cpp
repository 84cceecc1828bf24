#include "models/category/category.h"

namespace {
constexpr const char* kCategory = "Category";
constexpr const char* kCategoryResponse = "CategoryResponse";
} // namespace

Category Category::allProducts()
{
    Category c;
    c.id = -1;
    c.name = "All Products";
    c.parent_id = "parent_id";
    c.product_count = 1;
    return c;
}

Category Category::fromJson(const json::Json& object)
{
    json::requireObject(object, kCategory);
    Category c;
    c.id = json::readInteger(object, kCategory, "id");
    c.name = json::readText(object, kCategory, "name");
    c.parent_id = json::readAny(object, kCategory, "parent_id");
    c.product_count = json::readInteger(object, kCategory, "product_count");
    return c;
}

json::Json Category::toJson() const
{
    json::Json j = json::Json::object();
    j["id"] = json::write(id);
    j["name"] = json::write(name);
    j["parent_id"] = parent_id;
    j["product_count"] = json::write(product_count);
    return j;
}

CategoryResponse CategoryResponse::fromJson(const json::Json& object)
{
    json::requireObject(object, kCategoryResponse);
    CategoryResponse r;
    r.readBase(object, kCategoryResponse);
    r.category_count = json::readInteger(object, kCategoryResponse, "category_count");
    r.pos_categories = json::readList<Category>(object, kCategoryResponse, "pos_categories");
    return r;
}

json::Json CategoryResponse::toJson() const
{
    json::Json j = json::Json::object();
    writeBase(j);
    j["category_count"] = json::write(category_count);
    j["pos_categories"] = json::writeList(pos_categories);
    return j;
}

/*
 * Ties the JSON keys of a category and of the category reply to their members, and builds the
 * in-memory entry that stands for all products.
 */
#include "models/category/category.h"

#include "models/common/record_fields.h"

namespace {
constexpr const char* kCategory = "Category";
constexpr const char* kCategoryResponse = "CategoryResponse";

constexpr json::Field<Category> kCategoryFields[] = {
    {"id", &Category::id},
    {"name", &Category::name},
    {"parent_id", &Category::parent_id},
    {"product_count", &Category::product_count},
};

constexpr json::Field<CategoryResponse> kCategoryResponseFields[] = {
    {"category_count", &CategoryResponse::category_count},
    json::listField<&CategoryResponse::pos_categories>("pos_categories"),
};
} // namespace

// constinit makes the compiler fill the tables, so they are ready before any dynamic initializer
// runs.
constinit const json::Table<Category> Category::table = {kCategory, kCategoryFields};
constinit const json::Table<CategoryResponse> CategoryResponse::table = {kCategoryResponse, kCategoryResponseFields};

Category Category::allProducts()
{
    Category c;
    // The id and the count are fixed marks, not values read from a reply or counted.
    c.id = -1;
    c.name = "All Products";
    c.parent_id = "parent_id";
    c.product_count = 1;
    return c;
}

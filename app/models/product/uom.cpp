/*
 * Maps the unit list and its units from JSON keys to members through two `constinit` tables, which
 * are ready before any run-time initialiser could ask for them.
 */
#include "models/product/uom.h"

#include "models/common/record_fields.h"

namespace {
constexpr const char* kUom = "UOMModel";
constexpr const char* kUomResponse = "UOMResponse";

constexpr json::Field<UOMModel> kUomFields[] = {
    {"id", &UOMModel::id},
    {"name", &UOMModel::name},
    {"category_id", &UOMModel::category_id},
};

constexpr json::Field<UOMResponse> kUomResponseFields[] = {
    json::listField<&UOMResponse::uom>("uom"),
};
} // namespace

constinit const json::Table<UOMModel> UOMModel::table = {kUom, kUomFields};
constinit const json::Table<UOMResponse> UOMResponse::table = {kUomResponse, kUomResponseFields};

/*
 * Binds the JSON keys of a held cart to its members: the date directly, the customer as a nested
 * object, the products as a list.
 */
#include "models/holdCart/hold_cart_model.h"

#include "models/common/record_fields.h"

namespace {
constexpr const char* kHoldCart = "HoldCartModel";

constexpr json::Field<HoldCartModel> kHoldCartFields[] = {
    {"date", &HoldCartModel::date},
    json::objectField<&HoldCartModel::customer>("customer"),
    json::listField<&HoldCartModel::products>("products"),
};
} // namespace

constinit const json::Table<HoldCartModel> HoldCartModel::table = {kHoldCart, kHoldCartFields};

/*
 * Ties the JSON keys shared by the server replies to their members in one constant table.
 */
#include "models/common/base_model.h"

namespace {
constexpr json::Field<BaseModel> kBaseFields[] = {
    {"message", &BaseModel::message},
    {"success", &BaseModel::success},
    {"responseCode", &BaseModel::responseCode},
};
} // namespace

constinit const json::Table<BaseModel> BaseModel::table = {"BaseModel", kBaseFields};

/*
 * Maps the keys of the price list download to members at three levels: the reply holds price
 * lists, a list holds entries, and an entry pairs a product id with a price.
 */
#include "models/pricelist/price_list.h"

#include "models/common/record_fields.h"

namespace {
constexpr const char* kData = "PricelistData";
constexpr const char* kItem = "PriceListItem";
constexpr const char* kResponse = "PriceListResponse";

// Both members are optional, so an entry can exist with one half empty; pricelist::pricesOf skips
// such entries.
constexpr json::Field<PricelistData> kDataFields[] = {
    {"productId", &PricelistData::productId},
    {"price", &PricelistData::price},
};

constexpr json::Field<PriceListItem> kItemFields[] = {
    {"id", &PriceListItem::id},
    {"name", &PriceListItem::name},
    json::listField<&PriceListItem::data>("data"),
};

constexpr json::Field<PriceListResponse> kPriceListResponseFields[] = {
    json::listField<&PriceListResponse::pricelists>("pricelists"),
};
} // namespace

constinit const json::Table<PricelistData> PricelistData::table = {kData, kDataFields};
constinit const json::Table<PriceListItem> PriceListItem::table = {kItem, kItemFields};
constinit const json::Table<PriceListResponse> PriceListResponse::table = {kResponse, kPriceListResponseFields};

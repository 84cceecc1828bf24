/*
 * Lists the JSON keys of the first-run reply and of a country, and builds both records' tables
 * from them before any run-time initialisation.
 */
#include "models/splash/splash_response.h"

#include "models/common/record_fields.h"

namespace {

constexpr json::Field<Country> kCountryFields[] = {
    {"id", &Country::id},
    {"name", &Country::name},
    {"vat_label", &Country::vat_label},
};

// The elements of `userst` are `User` records, whose own keys are not listed here.
constexpr json::Field<SplashResponse> kSplashFields[] = {
    json::listField<&SplashResponse::countries>("countries"),
    json::listField<&SplashResponse::userst>("userst"),
    {"order_prefix", &SplashResponse::order_prefix},
    {"syc_order_limit", &SplashResponse::syc_order_limit},
};

} // namespace

constinit const json::Table<Country> Country::table = {"Country", kCountryFields};
constinit const json::Table<SplashResponse> SplashResponse::table = {"SplashResponse", kSplashFields};

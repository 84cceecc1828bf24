/*
 * Binds the cash-open reply and its countable coins to their JSON keys through constexpr field
 * lists, from which the static tables are built.
 */
#include "models/balanceModel/cash_open.h"

#include "models/common/record_fields.h"

namespace {

constexpr json::Field<AvailableCoin> kCoinFields[] = {
    {"id", &AvailableCoin::id},
    {"value", &AvailableCoin::value},
    {"name", &AvailableCoin::name},
    {"initialValue", &AvailableCoin::initialValue},
};

constexpr json::Field<CashOpen> kCashOpenFields[] = {
    {"openingCash", &CashOpen::openingCash},
    {"notes", &CashOpen::notes},
    json::listField<&CashOpen::available_coins>("available_coins"),
};

} // namespace

// Initialised at compile time, so the tables are ready before any start-up code runs.
constinit const json::Table<AvailableCoin> AvailableCoin::table = {"AvailableCoin", kCoinFields};
constinit const json::Table<CashOpen> CashOpen::table = {"CashOpen", kCashOpenFields};

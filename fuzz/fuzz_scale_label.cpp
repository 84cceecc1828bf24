// The scale-label reader and the shop's rules: the input's first line is the rules, the rest the
// scanned code. Whatever they hold, a reading is a label only with a right check digit and digits
// only in its code, and the quantity it gives is a finite positive number or none.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "models/cart/scale_label.h"
#include "models/cart/scale_quantity.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    const std::size_t newline = input.find('\n');
    const std::string_view rulesText = newline == std::string_view::npos ? std::string_view() : input.substr(0, newline);
    const std::string_view barcode = newline == std::string_view::npos ? input : input.substr(newline + 1);

    const scale::Rules rules = scale::parseRules(rulesText);
    if (rules.rules.empty())
        std::abort();
    const scale::Reading reading = scale::read(barcode, rules.rules);
    if (reading.outcome == scale::Outcome::NotALabel)
        return 0;
    if (barcode.size() != 13)
        std::abort();
    if (reading.outcome == scale::Outcome::WrongCheckDigit) {
        if (scale::checkDigitRight(barcode))
            std::abort();
        return 0;
    }
    if (!scale::checkDigitRight(barcode) || reading.code.empty() || reading.value < 0)
        std::abort();
    for (const char c : reading.code) {
        if (c < '0' || c > '9')
            std::abort();
    }
    Product product;
    product.uom_name = "kg";
    product.unit_price = "12.90";
    product.price_tax_inclusive = "12.90";
    product.unitTax = "0";
    const std::optional<double> quantity = scale::quantityOf(reading, product, 2);
    if (quantity && !(std::isfinite(*quantity) && *quantity >= 0))
        std::abort();
    return 0;
}

// The reply records of every server operation, read from a reply's text as the client reads it: the
// first byte picks the record, the rest is the body. A record that cannot be read is refused with a
// typed error, never anything worse.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string_view>

#include "models/balanceModel/cash_close.h"
#include "models/balanceModel/cash_open.h"
#include "models/category/category.h"
#include "models/customer/customer.h"
#include "models/loginModel/login_response.h"
#include "models/loginModel/session.h"
#include "models/payment/payment.h"
#include "models/pricelist/price_list.h"
#include "models/product/product.h"
#include "models/product/uom.h"
#include "models/splash/splash_response.h"

namespace {

template <class Record> void read(const json::Json& body)
{
    const Record record = Record::fromJson(body);
    // What was read can be written again.
    (void)json::toText(record.toJson());
}

using Reader = void (*)(const json::Json&);
const Reader kReaders[] = {
    read<SplashResponse>,   read<LoginResponse>,   read<Session>,          read<PaymentResponse>,
    read<PriceListResponse>, read<CashOpen>,       read<CategoryResponse>, read<ProductResponse>,
    read<UOMResponse>,      read<CustomerResponse>, read<AddCustomerResponse>, read<CashClose>,
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size < 1)
        return 0;
    const Reader reader = kReaders[data[0] % std::size(kReaders)];
    const std::string_view text(reinterpret_cast<const char*>(data + 1), size - 1);
    try {
        const json::Json body = json::parse(text);
        if (!body.is_object())
            return 0;
        reader(body);
    } catch (const json::RecordError&) {
    } catch (const json::Json::exception&) {
    }
    return 0;
}

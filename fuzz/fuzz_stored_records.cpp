// The records the till reads back from its own database, which a damaged or edited file can hold in
// any shape: the stored order (first byte even) and the held cart (odd).
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "models/holdCart/hold_cart_model.h"
#include "models/order/order_model.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size < 1)
        return 0;
    const std::string_view text(reinterpret_cast<const char*>(data + 1), size - 1);
    try {
        const json::Json stored = json::parse(text);
        if (data[0] % 2 == 0)
            (void)json::toText(OrderModel::fromJson(stored).toJson());
        else
            (void)json::toText(HoldCartModel::fromJson(stored).toJson());
    } catch (const json::RecordError&) {
    } catch (const json::Json::exception&) {
    }
    return 0;
}

#pragma once

#include "demo_json.h"
#include "demo_state.h"
#include "http_message.h"

#include <cstdint>
#include <vector>

namespace demo {

// One call of a back-office operation, after both credentials were checked.
struct Call {
    DemoState& state;
    const HttpRequest& request;
    std::int64_t pathId; // the id inside the path, -1 when the path has none
};

using OperationFn = Json (*)(Call&);

struct Operation {
    const char* name;
    const char* method;
    const char* path; // "{id}" stands for a decimal id
    bool needsLogin;
    OperationFn run;
};

// The seventeen operations the till uses, by the till's own names.
const std::vector<Operation>& operations();

// Whether the path fits the pattern; fills the id when the pattern has one.
bool matchPath(const char* pattern, const QByteArray& path, std::int64_t& id);

namespace ops {
Json splashData(Call& call);
Json loginPage(Call& call);
Json shopData(Call& call);
Json shopSession(Call& call);
Json payments(Call& call);
Json priceLists(Call& call);
Json units(Call& call);
Json categories(Call& call);
Json products(Call& call);
Json customers(Call& call);
Json createCustomer(Call& call);
Json editCustomer(Call& call);
Json orderSync(Call& call);
Json getCashOpen(Call& call);
Json setCashOpen(Call& call);
Json getCashClose(Call& call);
Json setCashClose(Call& call);
} // namespace ops

} // namespace demo

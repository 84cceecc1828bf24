#include "demo_state.h"

#include "seed_data.h"

namespace demo {

DemoState::DemoState(DemoOptions demoOptions)
    : options(std::move(demoOptions))
    , catalogue(options.productCount)
    , customers(options.customerCount)
{
    resetBackOffice();
}

void DemoState::resetBackOffice()
{
    customers.reset();
    acceptedOrderNames.clear();
    sessions.clear();
    for (const auto& shop : seed::shops()) {
        ShopSession session;
        session.sessionId = shop.id * 100 + 1;
        session.openingCash = 100.0;
        sessions[shop.id] = session;
    }
    // One shop is already selling: its opening is done and two sales are on the books.
    ShopSession& busy = sessions[3];
    busy.openingPending = false;
    busy.openingNotes = "Float from the safe";
    busy.orderCount = 2;
    busy.orderTotal = 50.0;
    busy.paidByMethod = {{1, 30.0}, {2, 20.0}};
    busy.paymentsByMethod = {{1, 1}, {2, 1}};
}

} // namespace demo

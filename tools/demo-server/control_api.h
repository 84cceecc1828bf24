#pragma once

#include "demo_state.h"
#include "http_message.h"

namespace demo {

// Paths under this prefix steer the demo back office; the till never uses them. Every request must
// carry the API credential ("Authorization: Basic <credential>"), like the till's own requests.
inline constexpr char kControlPrefix[] = "/__demo/";

// GET  /__demo/requests         every request recorded, in order, headers in order
// GET  /__demo/orders           accepted order uploads
// GET  /__demo/customers        created and edited customers
// GET  /__demo/cash-statements  opening and closing statements
// POST /__demo/clear            forget all recordings
// POST /__demo/reset            forget recordings and faults, back to the seeded back office
// GET  /__demo/faults           the faults in force
// POST /__demo/faults           {"operation", "mode", "delay_ms"?, "times"?, "persistent"?}
// DELETE /__demo/faults         remove every fault
HttpResponse handleControl(DemoState& state, const HttpRequest& request);

// A reply whose body is `body` as compact JSON.
HttpResponse jsonReply(const Json& body, int status = 200);

} // namespace demo

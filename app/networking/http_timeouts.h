#pragma once

#include <chrono>

// Bounds on one request, so a dead server cannot keep a till waiting. "inactivity" covers the host
// look-up, the connection and every pause between bytes; "total" caps a reply that trickles in.
struct HttpTimeouts {
    std::chrono::milliseconds inactivity{30'000};
    std::chrono::milliseconds total{90'000};
};

HttpTimeouts httpTimeouts();
// For tests and the installation; applies to requests started afterwards.
void setHttpTimeouts(HttpTimeouts timeouts);

#pragma once

#include "catalogue.h"
#include "customer_book.h"
#include "fault_injection.h"
#include "recorder.h"

#include <QByteArray>

#include <cstdint>
#include <map>
#include <set>
#include <string>

namespace demo {

struct DemoOptions {
    QByteArray apiCredential;
    std::string agentLogin = "demo";
    std::string agentPassword = "demo";
    std::int64_t productCount = 120;
    std::int64_t customerCount = 120;
    bool logRequests = false;
    int requestReadTimeoutMs = 10000; // a begun request must be complete by then
    int idleTimeoutMs = 60000;        // a kept-alive connection without a request is closed then
    qsizetype bodyBytesInFlight = 128 * 1024 * 1024; // all request bodies being received, together
};

// The cash session of one shop, with the figures the closing screen shows.
struct ShopSession {
    std::int64_t sessionId = 0;
    bool openingPending = true;
    double openingCash = 0.0;
    std::string openingNotes;
    std::int64_t orderCount = 0;
    double orderTotal = 0.0;
    std::map<std::int64_t, double> paidByMethod;
    std::map<std::int64_t, std::int64_t> paymentsByMethod;
};

struct DemoState {
    explicit DemoState(DemoOptions demoOptions);

    // Back to the seeded sessions and customers; recordings and faults are separate.
    void resetBackOffice();

    DemoOptions options;
    std::string imageBase;
    Catalogue catalogue;
    CustomerBook customers;
    std::map<std::int64_t, ShopSession> sessions;
    std::set<std::string> acceptedOrderNames;
    Recorder recorder;
    FaultTable faults;
};

} // namespace demo

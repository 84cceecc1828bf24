#pragma once

#include "demo_json.h"
#include "http_message.h"

#include <deque>

namespace demo {

// What the till sent: every request as it came, and the records the back office accepted.
class Recorder {
public:
    void recordRequest(const HttpRequest& request);
    void recordOrder(Json entry) { keep(m_orders, std::move(entry)); }
    void recordCustomer(Json entry) { keep(m_customers, std::move(entry)); }
    void recordCashStatement(Json entry) { keep(m_cashStatements, std::move(entry)); }

    // {"dropped": n, "requests": [{"method", "target", "headers": [[name, value], ...], "body"}]}.
    // Handed out over HTTP the "Login" values are masked: they hold agents' passwords.
    enum class LoginValues { Kept, Masked };
    Json requestsJson(LoginValues login = LoginValues::Kept) const;
    const Json& orders() const { return m_orders; }
    const Json& customers() const { return m_customers; }
    const Json& cashStatements() const { return m_cashStatements; }

    void clear();

    // A long benchmark run must not grow the log without bound: the oldest entries go first, once
    // there are more than kMaxRequests or their bodies hold more than kMaxRecordedBytes. A body is kept
    // up to kMaxBodyKept bytes (the till's bodies are far smaller).
    static constexpr std::size_t kMaxRequests = 20000;
    static constexpr qsizetype kMaxRecordedBytes = 32 * 1024 * 1024;
    static constexpr qsizetype kMaxBodyKept = 1024 * 1024;
    // Accepted records kept per kind, the oldest dropped first.
    static constexpr std::size_t kMaxRecords = 1000;

private:
    static void keep(Json& list, Json entry);

    std::deque<HttpRequest> m_requests;
    qsizetype m_recordedBytes = 0;
    std::size_t m_dropped = 0;
    Json m_orders = Json::array();
    Json m_customers = Json::array();
    Json m_cashStatements = Json::array();
};

} // namespace demo

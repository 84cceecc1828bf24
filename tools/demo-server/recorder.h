#pragma once

#include "demo_json.h"
#include "http_message.h"

#include <deque>

namespace demo {

// What the till sent: every request as it came, and the records the back office accepted.
class Recorder {
public:
    void recordRequest(const HttpRequest& request);
    void recordOrder(Json entry) { m_orders.push_back(std::move(entry)); }
    void recordCustomer(Json entry) { m_customers.push_back(std::move(entry)); }
    void recordCashStatement(Json entry) { m_cashStatements.push_back(std::move(entry)); }

    // {"dropped": n, "requests": [{"method", "target", "headers": [[name, value], ...], "body"}]}
    Json requestsJson() const;
    const Json& orders() const { return m_orders; }
    const Json& customers() const { return m_customers; }
    const Json& cashStatements() const { return m_cashStatements; }

    void clear();

    // A long benchmark run must not grow the log without bound: the oldest entries go first.
    static constexpr std::size_t kMaxRequests = 20000;

private:
    std::deque<HttpRequest> m_requests;
    std::size_t m_dropped = 0;
    Json m_orders = Json::array();
    Json m_customers = Json::array();
    Json m_cashStatements = Json::array();
};

} // namespace demo

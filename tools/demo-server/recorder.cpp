/*
 * Keeps a bounded log in memory and renders it as JSON on demand. Requests sit in a deque beside a
 * running total of their body bytes, so trimming needs no recount; accepted records go into JSON
 * arrays with a limit by number.
 */
#include "recorder.h"

namespace demo {

void Recorder::recordRequest(const HttpRequest& request)
{
    HttpRequest kept = request;
    // The suffix is added after the cut, so a cut body is slightly longer than kMaxBodyKept. It
    // names the full size: 2 MiB ends in "... (2097152 bytes)".
    if (kept.body.size() > kMaxBodyKept)
        kept.body = kept.body.left(kMaxBodyKept) + "... (" + QByteArray::number(request.body.size()) + " bytes)";
    // The total must equal the sum of the kept bodies: add the size after cutting, and subtract it
    // before the entry is popped.
    m_recordedBytes += kept.body.size();
    m_requests.push_back(std::move(kept));
    while (m_requests.size() > kMaxRequests || m_recordedBytes > kMaxRecordedBytes) {
        m_recordedBytes -= m_requests.front().body.size();
        m_requests.pop_front();
        ++m_dropped;
    }
}

// Each call adds one entry, so erasing one is enough to hold the limit.
void Recorder::keep(Json& list, Json entry)
{
    list.push_back(std::move(entry));
    if (list.size() > kMaxRecords)
        list.erase(list.begin());
}

Json Recorder::requestsJson(LoginValues login) const
{
    // An empty key stays visible as empty: whether the till sent one is worth seeing.
    const auto shown = [login](const HttpHeader& header) {
        // Header names are compared without regard to case, as HTTP treats them.
        const bool mask = login == LoginValues::Masked && !header.value.isEmpty() &&
                          header.name.compare("Login", Qt::CaseInsensitive) == 0;
        return mask ? std::string("(masked)") : toUtf8(header.value);
    };
    Json list = Json::array();
    for (const auto& request : m_requests) {
        Json headers = Json::array();
        for (const auto& header : request.headers)
            headers.push_back(Json::array({toUtf8(header.name), shown(header)}));
        list.push_back(Json{{"method", toUtf8(request.method)},
                            {"target", toUtf8(request.target)},
                            {"headers", headers},
                            {"body", toUtf8(request.body)}});
    }
    return Json{{"dropped", m_dropped}, {"requests", list}};
}

void Recorder::clear()
{
    m_requests.clear();
    m_recordedBytes = 0;
    m_dropped = 0;
    m_orders = Json::array();
    m_customers = Json::array();
    m_cashStatements = Json::array();
}

} // namespace demo

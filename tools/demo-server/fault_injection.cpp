/*
 * Keeps the faults that tests ask for and turns them into replies. set checks a JSON request and
 * stores one fault per operation name, take finds the fault for a call and counts it down, and
 * reply builds the response. Faults below the level of HTTP are only marked in the response, for
 * the connection to carry out. The entry "*" stands in for operations without one of their own.
 */
#include "fault_injection.h"

#include <array>
#include <utility>

namespace demo {

namespace {

// Serves both directions, modeNamed for reading and modeName for printing, and feeds the error
// text through modeList. A new mode needs a row here and a case in reply.
constexpr std::array<std::pair<const char*, FaultMode>, 11> kModeNames{{
    {"status500", FaultMode::Status500},
    {"html", FaultMode::HtmlPage},
    {"refused", FaultMode::Refused},
    {"refused_without_message", FaultMode::RefusedSilently},
    {"slow", FaultMode::Slow},
    {"drop", FaultMode::Drop},
    {"reset", FaultMode::Reset},
    {"silence", FaultMode::Silence},
    {"short_body", FaultMode::ShortBody},
    {"redirect", FaultMode::Redirect},
    {"error_page", FaultMode::ErrorPage},
}};

const char kMaintenancePage[] = "<!DOCTYPE html>\n<html><head><title>Service unavailable</title></head>"
                                "<body><h1>Service unavailable</h1><p>The back office is under maintenance.</p>"
                                "</body></html>\n";

std::string modeList()
{
    std::string list;
    for (const auto& [text, mode] : kModeNames)
        list += (list.empty() ? "" : ", ") + std::string(text);
    return list;
}

std::optional<FaultMode> modeNamed(const std::string& name)
{
    for (const auto& [text, mode] : kModeNames) {
        if (name == text)
            return mode;
    }
    return std::nullopt;
}

const char* modeName(FaultMode mode)
{
    for (const auto& [text, m] : kModeNames) {
        if (m == mode)
            return text;
    }
    return "";
}

} // namespace

// The table is touched after the last check, so a rejected request leaves an earlier fault for the
// operation in place. An accepted one replaces that fault; the two do not queue.
std::string FaultTable::set(const Json& request)
{
    if (!request.is_object())
        return "the fault must be a JSON object";
    const auto operation = request.find("operation");
    if (operation == request.end() || !operation->is_string() || operation->get<std::string>().empty())
        return "\"operation\" must name an operation or be \"*\"";
    const auto modeText = request.find("mode");
    const auto mode = modeText != request.end() && modeText->is_string()
                          ? modeNamed(modeText->get<std::string>())
                          : std::nullopt;
    if (!mode)
        return "\"mode\" must be one of " + modeList();

    Fault fault;
    fault.mode = *mode;
    // Fetched as JSON and checked below, because asking value() for an int would throw when the
    // key holds a string. Missing keys mean no delay and one use.
    const Json delay = request.value("delay_ms", Json(0));
    const Json times = request.value("times", Json(1));
    if (!delay.is_number_integer() || delay.get<std::int64_t>() < 0 || delay.get<std::int64_t>() > 600000)
        return "\"delay_ms\" must be a whole number from 0 to 600000";
    if (!times.is_number_integer() || times.get<std::int64_t>() < 1)
        return "\"times\" must be a whole number above 0";
    fault.delayMs = delay.get<int>();
    // Needs a literal true: "persistent": 1 does not equal it and leaves the count in force.
    fault.remaining = request.value("persistent", Json(false)) == Json(true) ? -1 : times.get<int>();
    // Without a delay, a slow fault would change nothing about the reply.
    if (fault.mode == FaultMode::Slow && fault.delayMs == 0)
        return "a slow reply needs \"delay_ms\"";
    m_faults[operation->get<std::string>()] = fault;
    return {};
}

// An operation's own fault goes before "*", and a call uses up just one of them. With "times" 2
// the first call leaves 1 and the second reaches 0 and erases the entry. A count of -1 fails the
// test for above 0, so it stays until cleared or replaced.
std::optional<Fault> FaultTable::take(const std::string& operation)
{
    auto it = m_faults.find(operation);
    if (it == m_faults.end())
        it = m_faults.find("*");
    if (it == m_faults.end())
        return std::nullopt;
    // Copied first, because the entry may be erased below. The copy holds the count from before
    // this call.
    const Fault fault = it->second;
    if (it->second.remaining > 0 && --it->second.remaining == 0)
        m_faults.erase(it);
    return fault;
}

Json FaultTable::toJson() const
{
    Json list = Json::array();
    for (const auto& [operation, fault] : m_faults) {
        list.push_back(Json{{"operation", operation},
                            {"mode", modeName(fault.mode)},
                            {"delay_ms", fault.delayMs},
                            {"remaining", fault.remaining}});
    }
    return Json{{"faults", list}};
}

HttpResponse FaultTable::reply(const Fault& fault, const HttpRequest& request)
{
    HttpResponse response;
    // Set for whatever mode was chosen, so an error page or a dropped connection can be held back
    // as well.
    response.delayMs = fault.delayMs;
    switch (fault.mode) {
    case FaultMode::Status500:
        response.status = 500;
        response.body = toBody(Json{{"success", true}});
        break;
    case FaultMode::HtmlPage:
        response.contentType = "text/html; charset=utf-8";
        response.body = kMaintenancePage;
        break;
    case FaultMode::ErrorPage:
        response.status = 500;
        response.contentType = "text/html; charset=utf-8";
        response.body = kMaintenancePage;
        break;
    case FaultMode::Redirect:
        response.status = 302;
        // The query is kept: /orders?x=1 is sent on to /moved/orders?x=1.
        response.location = "/moved" + request.target;
        response.contentType = "text/html; charset=utf-8";
        response.body = "<p>Moved.</p>";
        break;
    case FaultMode::Refused:
        response.body = toBody(refusal("The back office refused the request (demo fault)."));
        break;
    case FaultMode::RefusedSilently:
        response.body = toBody(Json{{"success", false}, {"responseCode", 400}});
        break;
    case FaultMode::Drop:
        response.breakage = HttpResponse::Breakage::Drop;
        break;
    case FaultMode::Reset:
        response.breakage = HttpResponse::Breakage::Reset;
        break;
    case FaultMode::Silence:
        response.breakage = HttpResponse::Breakage::Silence;
        // This body is not sent; its size supplies the Content-Length in the head.
        response.body = toBody(Json{{"success", true}, {"message", ""}});
        break;
    case FaultMode::ShortBody:
        response.breakage = HttpResponse::Breakage::ShortBody;
        response.body = toBody(Json{{"success", true}, {"message", "this reply is cut short"}});
        break;
    case FaultMode::Slow:
        break;
    }
    return response;
}

} // namespace demo

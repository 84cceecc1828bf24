#pragma once

#include "demo_json.h"
#include "http_message.h"

#include <map>
#include <optional>
#include <string>

namespace demo {

// Ways the back office can be told to misbehave for one operation (or "*" for all of them).
enum class FaultMode {
    Status500,       // status 500 with a JSON body that claims success
    HtmlPage,        // status 200 with an HTML page instead of JSON
    Refused,         // "success" false with a "message"
    RefusedSilently, // "success" false without a "message"
    Slow,            // the normal reply, after delayMs
    Drop,            // the connection is closed without a reply
    Reset,           // the request is read, then the connection is reset
    Silence,         // the reply's head, then silence until the client gives up
    ShortBody,       // a body shorter than its Content-Length, then the connection closes
    Redirect,        // status 302 to a path that is no operation
    ErrorPage,       // status 500 with an HTML page
};

struct Fault {
    FaultMode mode = FaultMode::Status500;
    int delayMs = 0;
    int remaining = 1; // -1: until cleared
};

class FaultTable {
public:
    // Reads {"operation", "mode", "delay_ms"?, "times"?, "persistent"?}; gives the problem or "".
    std::string set(const Json& request);
    // The fault for this call, used up when it was one-shot.
    std::optional<Fault> take(const std::string& operation);
    void clear() { m_faults.clear(); }
    Json toJson() const;

    // The reply a fault makes to that request; for Slow the caller builds the normal reply and keeps
    // the delay.
    static HttpResponse reply(const Fault& fault, const HttpRequest& request);

private:
    std::map<std::string, Fault> m_faults;
};

} // namespace demo

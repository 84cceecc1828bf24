/*
 * Answers the requests that inspect and steer the demo server: recordings are read or cleared
 * through state.recorder, faults go through handleFaults, and what matches no operation gets a
 * 404. Replies, errors included, are JSON built by jsonReply.
 */
#include "control_api.h"

namespace demo {

HttpResponse jsonReply(const Json& body, int status)
{
    HttpResponse response;
    response.status = status;
    response.body = toBody(body);
    return response;
}

namespace {

HttpResponse problemReply(const std::string& message, int status)
{
    return jsonReply(Json{{"error", message}}, status);
}

HttpResponse handleFaults(DemoState& state, const HttpRequest& request)
{
    if (request.method == "GET")
        return jsonReply(state.faults.toJson());
    if (request.method == "DELETE") {
        state.faults.clear();
        return jsonReply(state.faults.toJson());
    }
    if (request.method != "POST")
        return problemReply("use GET, POST or DELETE", 405);
    const auto body = parseBody(request.body);
    // set gives an empty text on success, so one string covers both unreadable JSON and a refused
    // fault.
    const std::string problem = body ? state.faults.set(*body) : "the fault is not valid JSON";
    if (!problem.empty())
        return problemReply(problem, 400);
    return jsonReply(state.faults.toJson());
}

} // namespace

HttpResponse handleControl(DemoState& state, const HttpRequest& request)
{
    // sizeof counts the closing null, hence the minus one: 8 characters go, and "/__demo/faults"
    // leaves "faults". kControlPrefix must stay an array for this to work.
    const QByteArray what = request.path().mid(sizeof(kControlPrefix) - 1);
    // Tested ahead of the methods, so a wrong method on faults gets 405 and not the 404 at the
    // end.
    if (what == "faults")
        return handleFaults(state, request);

    if (request.method == "GET") {
        if (what == "requests")
            return jsonReply(state.recorder.requestsJson(Recorder::LoginValues::Masked));
        if (what == "orders")
            return jsonReply(Json{{"orders", state.recorder.orders()}});
        if (what == "customers")
            return jsonReply(Json{{"customers", state.recorder.customers()}});
        if (what == "cash-statements")
            return jsonReply(Json{{"statements", state.recorder.cashStatements()}});
    }
    if (request.method == "POST" && what == "clear") {
        state.recorder.clear();
        return jsonReply(Json{{"cleared", true}});
    }
    if (request.method == "POST" && what == "reset") {
        state.recorder.clear();
        state.faults.clear();
        state.resetBackOffice();
        return jsonReply(Json{{"reset", true}});
    }
    return problemReply("no control operation " + toUtf8(request.method) + " " + toUtf8(request.path()), 404);
}

} // namespace demo

// Customers created and changed at the till.
#include "ops_common.h"

namespace demo::ops {

namespace {

// The shared success reply of both operations; `partner_id` tells the till which customer was
// stored, which after a create it cannot know otherwise.
Json saved(std::int64_t partnerId, const std::string& message)
{
    Json reply = envelope(true, message, 200);
    reply["partner_id"] = partnerId;
    return reply;
}

} // namespace

Json createCustomer(Call& call)
{
    const auto body = parseBody(call.request.body);
    if (!body)
        return refusal("The customer is not valid JSON.");
    // An empty string from customerBodyProblem means the body is acceptable; any other text is the
    // reason and goes into the refusal. The check comes before the store is touched.
    if (const std::string problem = customerBodyProblem(*body); !problem.empty())
        return refusal("The customer was not created: " + problem + ".");
    const std::int64_t id = call.state.customers.create(*body);
    // Recorded after the create because the id exists only then.
    call.state.recorder.recordCustomer(Json{{"operation", "create"}, {"partner_id", id}, {"body", *body}});
    return saved(id, "Customer created.");
}

Json editCustomer(Call& call)
{
    // The customer is looked up before the body is parsed, so an unknown id gets 404 even when the
    // body is broken as well. This also means the update below is called only for an id the store
    // holds.
    if (!call.state.customers.contains(call.pathId))
        return refusal("Customer " + std::to_string(call.pathId) + " does not exist.", 404);
    const auto body = parseBody(call.request.body);
    if (!body)
        return refusal("The customer is not valid JSON.");
    if (const std::string problem = customerBodyProblem(*body); !problem.empty())
        return refusal("The customer was not saved: " + problem + ".");
    call.state.customers.update(call.pathId, *body);
    call.state.recorder.recordCustomer(
        Json{{"operation", "update"}, {"partner_id", call.pathId}, {"body", *body}});
    return saved(call.pathId, "Customer saved.");
}

} // namespace demo::ops

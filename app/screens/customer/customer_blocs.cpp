/*
 * Sends a new or changed customer to the server and returns the record to keep. Both requests
 * build a working record and a JSON body from the same fields, wait for the client and then the
 * reply, and let accepted judge it. Errors thrown while waiting pass through to the caller.
 */
#include "screens/customer/customer_blocs.h"

#include "networking/custom_dio.h"

namespace {

// A refusal leaves by exception, so a returned record always means acceptance.
Customer accepted(Customer working, const AddCustomerResponse& reply)
{
    if (!reply.accepted())
        throw CustomerRefused(QString::fromStdString(reply.message.value_or(std::string())));
    return customerform::acceptedRecord(std::move(working), reply.partner_id);
}

} // namespace

// The what() text is fixed; the server's own reason travels in message().
CustomerRefused::CustomerRefused(QString message)
    : std::runtime_error("the server refused the customer")
    , m_message(std::move(message))
{
}

QCoro::Task<Customer> AddCustomerBloc::createCustomer(customerform::Fields fields, std::int64_t countryId)
{
    Customer working = customerform::workingRecord(fields, countryId);
    const std::string body = json::toText(customerform::requestBody(fields, countryId));
    const APIClient client = co_await CustomDio::getClient();
    const AddCustomerResponse reply = co_await client.createCustomer(body);
    co_return accepted(std::move(working), reply);
}

QCoro::Task<Customer> EditCustomerBloc::updateCustomer(std::int64_t customerId, customerform::Fields fields,
                                                       std::int64_t countryId)
{
    Customer working = customerform::workingRecord(fields, countryId);
    const std::string body = json::toText(customerform::requestBody(fields, countryId));
    const APIClient client = co_await CustomDio::getClient();
    AddCustomerResponse reply = co_await client.editCustomer(customerId, body);
    // An edit keeps its customer's id when the reply names none.
    if (!reply.partner_id && customerId > 0)
        reply.partner_id = customerId;
    // The id is filled in before this call because acceptedRecord overwrites the record's id with
    // the reply's, even when that is empty.
    co_return accepted(std::move(working), reply);
}

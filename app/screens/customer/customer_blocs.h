#pragma once

#include <QString>

#include <cstdint>
#include <stdexcept>

#include <qcoro/qcorotask.h>

#include "models/customer/customer.h"
#include "screens/customer/customer_form_rules.h"

// The server said no ("success" not true); `message` is its reason, empty when it gave none.
class CustomerRefused : public std::runtime_error {
public:
    explicit CustomerRefused(QString message);
    const QString& message() const { return m_message; }

private:
    QString m_message;
};

// Creates a customer on the server.
class AddCustomerBloc {
public:
    // The record the server accepted. Throws ApiError when no usable reply came, CustomerRefused when
    // the server refused it.
    QCoro::Task<Customer> createCustomer(customerform::Fields fields, std::int64_t countryId);
};

// Changes a customer on the server.
class EditCustomerBloc {
public:
    // As AddCustomerBloc::createCustomer, for the customer `customerId` (0 when it has none).
    QCoro::Task<Customer> updateCustomer(std::int64_t customerId, customerform::Fields fields,
                                         std::int64_t countryId);
};

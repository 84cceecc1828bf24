/*
 * Both constructors choose the country in their own body, after the base has stored its list, and
 * send hands the form to the create request.
 */
#include "screens/customer/add_customer_state.h"

AddCustomerState::AddCustomerState(QObject* parent)
    : CustomerFormState(std::nullopt, parent)
{
    chooseStartingCountry();
}

AddCustomerState::AddCustomerState(std::vector<Country> countries, QObject* parent)
    : CustomerFormState(std::move(countries), parent)
{
    chooseStartingCountry();
}

QCoro::Task<Customer> AddCustomerState::send(customerform::Fields fields, std::int64_t countryId)
{
    return m_bloc.createCustomer(std::move(fields), countryId);
}

/*
 * Fills the shared customer form from one customer given as JSON text, and sends the edited fields
 * back as an update under that customer's id.
 */
#include "screens/customer/edit_customer_state.h"

#include "state/customer_text.h"

EditCustomerState::EditCustomerState(QObject* parent)
    : CustomerFormState(std::nullopt, parent)
{
}

EditCustomerState::EditCustomerState(std::vector<Country> countries, QObject* parent)
    : CustomerFormState(std::move(countries), parent)
{
}

void EditCustomerState::setCustomer(const QString& text)
{
    // The first text that parses stays; later ones are ignored, so a repeated binding does not
    // overwrite what the cashier has typed.
    if (m_customer || text.isEmpty())
        return;
    m_customer = customertext::read(text);
    if (!m_customer)
        return;
    m_customerText = text;
    emit customerChanged();
    setFields(customerform::Fields::of(*m_customer));
    chooseStartingCountry();
}

QCoro::Task<Customer> EditCustomerState::send(customerform::Fields fields, std::int64_t countryId)
{
    return m_bloc.updateCustomer(m_customer ? m_customer->id.value_or(0) : 0, std::move(fields), countryId);
}

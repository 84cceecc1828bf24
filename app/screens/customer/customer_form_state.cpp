/*
 * Runs the customer form from typing to the server's answer. Fields and country are collected
 * through the setters; save checks them, marks the form busy and starts request, which waits for
 * the page's send and then reports through saved and replied. The countries are either fixed at
 * construction or follow the notifier, and a starting one is chosen once. Three flags drive the
 * button and the indicator: m_busy, m_requestRunning and m_isLoading.
 */
#include "screens/customer/customer_form_state.h"

#include <QPointer>

#include "customWidgets/message_bar.h"
#include "networking/api_error.h"
#include "screens/common/translate.h"
#include "screens/customer/customer_blocs.h"
#include "state/country_notifier.h"
#include "state/customer_text.h"
#include "utils/log.h"

// The starting country is left to the derived constructors, because a virtual call made here would
// not reach their overrides.
CustomerFormState::CustomerFormState(std::optional<std::vector<Country>> countries, QObject* parent)
    : QObject(parent)
{
    m_progressDelay.setSingleShot(true);
    m_progressDelay.setInterval(kProgressDelayMs);
    connect(&m_progressDelay, &QTimer::timeout, this, [this] {
        // The reply may have come first: then the indicator never shows.
        if (m_requestRunning) {
            m_isLoading = true;
            redraw();
        }
    });
    // The pages choose their first country once they are made (chooseStartingCountry).
    if (countries) {
        m_countries = std::move(countries);
        return;
    }
    // The list may be there already or arrive later: the connection covers later changes, the
    // check below an earlier load.
    CountryNotifier& notifier = CountryNotifier::instance();
    connect(&notifier, &CountryNotifier::changed, this,
            [this, &notifier] { setCountries(notifier.countries()); });
    if (notifier.loaded())
        m_countries = notifier.countries();
}

// Unchanged text is dropped without a signal, so a text field bound to fields does not set off an
// endless round of updates.
void CustomerFormState::setField(int field, const QString& text)
{
    if (field < 0 || field >= customerform::FieldCount || m_fields.texts[field] == text)
        return;
    m_fields.texts[field] = text;
    emit fieldsChanged();
}

void CustomerFormState::setFields(customerform::Fields fields)
{
    m_fields = std::move(fields);
    emit fieldsChanged();
}

QStringList CustomerFormState::countryNames() const
{
    QStringList names;
    // A country without a name still takes a place, so that positions here match those in
    // m_countries.
    for (const Country& country : m_countries.value_or(std::vector<Country>()))
        names << QString::fromStdString(country.name.value_or(std::string()));
    return names;
}

void CustomerFormState::setCountries(std::vector<Country> countries)
{
    m_countries = std::move(countries);
    emit countriesChanged();
    // A choice that no longer fits is given up: index 4 in a new list of 3 becomes -1, and the
    // call below may choose afresh. An index that still fits is kept by position.
    if (m_countryIndex >= static_cast<int>(m_countries->size())) {
        m_countryIndex = -1;
        m_countryChosen = false;
        emit countryIndexChanged();
    }
    chooseStartingCountry();
}

// Runs at most once per choice, so a late country list does not override what the user picked.
// With an empty list nothing counts as chosen, and the next list gets its turn.
void CustomerFormState::chooseStartingCountry()
{
    if (m_countryChosen || !m_countries || !readyToChooseCountry())
        return;
    const int index = customerform::startingCountryIndex(*m_countries, startingCountry());
    if (index < 0)
        return;
    m_countryChosen = true;
    m_countryIndex = index;
    emit countryIndexChanged();
}

void CustomerFormState::setCountryIndex(int index)
{
    if (!m_countries || index < 0 || index >= static_cast<int>(m_countries->size()) ||
        index == m_countryIndex)
        return;
    m_countryChosen = true;
    m_countryIndex = index;
    emit countryIndexChanged();
}

std::int64_t CustomerFormState::countryId() const
{
    if (!m_countries || m_countryIndex < 0 || m_countryIndex >= static_cast<int>(m_countries->size()))
        return 0;
    return (*m_countries)[static_cast<std::size_t>(m_countryIndex)].id.value_or(0);
}

// While m_busy is set a second press does nothing. It is cleared after a failure but stays set
// after success, so an accepted customer is not sent again.
bool CustomerFormState::save()
{
    if (m_busy)
        return false;
    const QString messageKey = customerform::validationMessageKey(m_fields);
    if (!messageKey.isEmpty()) {
        MessageBar::instance().showError(translate(messageKey));
        return false;
    }
    // Flags and timer are set before request is called, since the coroutine starts at once and may
    // finish before it returns. Started afterwards, the timer would outlive the answer.
    m_busy = true;
    m_requestRunning = true;
    redraw();
    m_progressDelay.start();
    request(m_fields, countryId());
    return true;
}

// The page may be destroyed while the reply is awaited. Until self has been checked, the code
// after the wait uses local variables and no members.
QCoro::Task<void> CustomerFormState::request(customerform::Fields fields, std::int64_t countryId)
{
    QPointer<CustomerFormState> self(this);
    std::optional<Customer> accepted;
    QString refusal;
    try {
        QCoro::Task<Customer> sending = send(std::move(fields), countryId);
        accepted = co_await std::move(sending);
    } catch (const CustomerRefused& refused) {
        refusal = refused.message();
        qCWarning(lcCustomerForm) << "The server refused the customer";
    } catch (const ApiError& error) {
        qCWarning(lcCustomerForm).noquote() << error.message();
    } catch (const std::exception& error) {
        qCWarning(lcCustomerForm).noquote() << "The customer could not be saved:" << error.what();
    }
    if (!self)
        co_return;
    m_requestRunning = false;
    m_progressDelay.stop();
    // On success the button stays in its busy form, and saved goes out before replied.
    if (accepted) {
        emit saved(customertext::write(*accepted));
        emit replied(true);
        co_return;
    }
    // The button comes back, so the cashier can try again.
    m_busy = false;
    m_isLoading = false;
    redraw();
    MessageBar::instance().showError(refusal.isEmpty() ? translate(QStringLiteral("error")) : refusal);
    emit replied(false);
}

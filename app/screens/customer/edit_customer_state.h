#pragma once

#include <QString>
#include <QtQml/qqmlregistration.h>

#include <optional>

#include "screens/customer/customer_blocs.h"
#include "screens/customer/customer_form_state.h"

// The edit page: the fields start with the customer's stored values, so a cashier who changes one
// field sends the others as they were; the chooser starts at the customer's country.
class EditCustomerState : public CustomerFormState {
    Q_OBJECT
    QML_ELEMENT
    // The customer being edited, as JSON text (the form in which pages hand customers around).
    Q_PROPERTY(QString customer READ customer WRITE setCustomer NOTIFY customerChanged)

public:
    explicit EditCustomerState(QObject* parent = nullptr);
    // With a fixed country list, for tests.
    EditCustomerState(std::vector<Country> countries, QObject* parent);

    QString customer() const { return m_customerText; }
    void setCustomer(const QString& text);

    int buttonHeight() const override { return 48; }

signals:
    void customerChanged();

protected:
    QString idleButtonText() const override { return QStringLiteral("save"); }
    int idleButtonWidth() const override { return 98; }
    int busyButtonWidth() const override { return 30; }
    bool readyToChooseCountry() const override { return m_customer.has_value(); }
    json::Json startingCountry() const override { return m_customer ? m_customer->country_id : nullptr; }
    QCoro::Task<Customer> send(customerform::Fields fields, std::int64_t countryId) override;

private:
    EditCustomerBloc m_bloc;
    QString m_customerText;
    std::optional<Customer> m_customer;
};

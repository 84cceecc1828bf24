#pragma once

#include <QtQml/qqmlregistration.h>

#include "screens/customer/customer_blocs.h"
#include "screens/customer/customer_form_state.h"

// The new-customer page: empty fields, the first country, a wide "Create" button.
class AddCustomerState : public CustomerFormState {
    Q_OBJECT
    QML_ELEMENT

public:
    explicit AddCustomerState(QObject* parent = nullptr);
    // With a fixed country list, for tests.
    AddCustomerState(std::vector<Country> countries, QObject* parent);

    int buttonHeight() const override { return 40; }

protected:
    QString idleButtonText() const override { return QStringLiteral("Create"); }
    int idleButtonWidth() const override { return -1; }
    int busyButtonWidth() const override { return -1; }
    QCoro::Task<Customer> send(customerform::Fields fields, std::int64_t countryId) override;

private:
    AddCustomerBloc m_bloc;
};

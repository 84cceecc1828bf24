#pragma once

#include <QObject>
#include <QString>
#include <QStringList>
#include <QTimer>
#include <QtQml/qqmlregistration.h>

#include <optional>
#include <vector>

#include <qcoro/qcorotask.h>

#include "models/customer/customer.h"
#include "models/splash/splash_response.h"
#include "screens/customer/customer_form_rules.h"

// What the new-customer and the edit-customer page share: the eight fields, the country chooser, the
// action button that shrinks while the request runs, the busy indicator after a moment, and the
// messages. A page closes with the record `saved` hands it.
class CustomerFormState : public QObject {
    Q_OBJECT
    QML_ANONYMOUS
    Q_PROPERTY(QStringList fieldKeys READ fieldKeys CONSTANT)
    Q_PROPERTY(QStringList fields READ fields NOTIFY fieldsChanged)
    Q_PROPERTY(bool countriesLoaded READ countriesLoaded NOTIFY countriesChanged)
    Q_PROPERTY(QStringList countryNames READ countryNames NOTIFY countriesChanged)
    Q_PROPERTY(int countryIndex READ countryIndex WRITE setCountryIndex NOTIFY countryIndexChanged)
    Q_PROPERTY(bool isLoading READ isLoading NOTIFY redrawn)
    Q_PROPERTY(QString buttonText READ buttonText NOTIFY redrawn)
    Q_PROPERTY(int buttonRadius READ buttonRadius NOTIFY redrawn)
    // -1: as wide as the page.
    Q_PROPERTY(int buttonWidth READ buttonWidth NOTIFY redrawn)
    Q_PROPERTY(int buttonHeight READ buttonHeight CONSTANT)
    Q_PROPERTY(int animationDuration READ animationDuration CONSTANT)

public:
    static constexpr int kButtonRadius = 8;
    static constexpr int kBusyButtonRadius = 100;
    static constexpr int kAnimationMs = 600;
    static constexpr int kProgressDelayMs = 500;

    // Without a country list the chooser follows CountryNotifier.
    explicit CustomerFormState(std::optional<std::vector<Country>> countries, QObject* parent = nullptr);

    QStringList fieldKeys() const { return customerform::fieldKeys(); }
    QStringList fields() const { return m_fields.texts; }
    Q_INVOKABLE void setField(int field, const QString& text);

    bool countriesLoaded() const { return m_countries.has_value(); }
    QStringList countryNames() const;
    int countryIndex() const { return m_countryIndex; }
    void setCountryIndex(int index);
    // The chosen country's id, 0 when none is chosen.
    std::int64_t countryId() const;

    bool isLoading() const { return m_isLoading; }
    bool busy() const { return m_busy; }
    QString buttonText() const { return m_busy ? QString() : idleButtonText(); }
    int buttonRadius() const { return m_busy ? kBusyButtonRadius : kButtonRadius; }
    int buttonWidth() const { return m_busy ? busyButtonWidth() : idleButtonWidth(); }
    virtual int buttonHeight() const = 0;
    int animationDuration() const { return kAnimationMs; }

    // The action button: a validation message, or the request is sent. True when sent.
    Q_INVOKABLE bool save();

signals:
    void fieldsChanged();
    void countriesChanged();
    void countryIndexChanged();
    void redrawn();
    // The server accepted the customer: its record as JSON text.
    void saved(const QString& customer);
    // The request has been answered, or failed.
    void replied(bool accepted);

protected:
    void setFields(customerform::Fields fields);
    void setCountries(std::vector<Country> countries);
    // Picks the chooser's first country once the countries and whatever it depends on are there.
    void chooseStartingCountry();

    virtual QString idleButtonText() const = 0;
    virtual int idleButtonWidth() const = 0;
    virtual int busyButtonWidth() const = 0;
    virtual bool readyToChooseCountry() const { return true; }
    virtual json::Json startingCountry() const { return nullptr; }
    virtual QCoro::Task<Customer> send(customerform::Fields fields, std::int64_t countryId) = 0;

private:
    QCoro::Task<void> request(customerform::Fields fields, std::int64_t countryId);
    void redraw() { emit redrawn(); }

    customerform::Fields m_fields;
    std::optional<std::vector<Country>> m_countries;
    int m_countryIndex = -1;
    bool m_countryChosen = false;
    bool m_busy = false;
    bool m_isLoading = false;
    bool m_requestRunning = false;
    QTimer m_progressDelay;
};

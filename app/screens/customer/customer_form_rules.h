#pragma once

#include <QString>
#include <QStringList>

#include <cstdint>
#include <optional>
#include <vector>

#include "models/common/json_fields.h"
#include "models/customer/customer.h"
#include "models/splash/splash_response.h"

// What the new-customer and edit-customer pages send and keep, without any window.
namespace customerform {

// The eight fields in the order the pages show them.
enum Field { Name, Email, Phone, Street, City, Postcode, Barcode, Tax, FieldCount };

// The language-file keys of the fields' titles and hints, in field order.
QStringList fieldKeys();

struct Fields {
    QStringList texts = QStringList(FieldCount, QString());

    const QString& operator[](Field field) const { return texts[field]; }
    QString& operator[](Field field) { return texts[field]; }

    // A stored customer's values, for the edit page to start from.
    static Fields of(const Customer& customer);
};

// The message key for a press with an empty name, email or phone (the last empty one of the three in
// that order), or an empty text when the form may be sent. Any character counts, a space too.
QString validationMessageKey(const Fields& fields);

// The request body: keys in the order the back office expects, each field under its own key, the
// country as a number (0 when none is chosen).
json::Json requestBody(const Fields& fields, std::int64_t countryId);

// The record a request works on until the server answers: no id yet, "unsynced".
Customer workingRecord(const Fields& fields, std::int64_t countryId);

// The record to keep once the server accepted it: the id it gave, "synced".
Customer acceptedRecord(Customer working, std::optional<std::int64_t> partnerId);

// The country to start the chooser at: on the edit page the customer's own when it is a known number
// above 0, otherwise the first; -1 while there are no countries.
int startingCountryIndex(const std::vector<Country>& countries, const json::Json& customerCountry);

} // namespace customerform

/*
 * Reads the countries once at construction and emits changed after the list is in place.
 */
#include "state/country_notifier.h"

#include "storage/database/my_database.h"

CountryNotifier::CountryNotifier()
{
    whenLoaded(this, MyDatabase::db().getCountries(), "The countries", [this](std::vector<Country> items) {
        m_items = std::move(items);
        m_loaded = true;
        emit changed();
    });
}

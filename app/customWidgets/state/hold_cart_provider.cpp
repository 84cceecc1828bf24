/*
 * Keeps the held carts read from the database with a selected position, and removes a cart from
 * both list and database. Each reading replaces the whole list. The position is stored unchecked
 * and tested in current(), whose pointer lasts only until the list next changes.
 */
#include "state/hold_cart_provider.h"

#include <algorithm>

#include "storage/database/my_database.h"

HoldCartProvider::HoldCartProvider()
{
    fetchCartProductFromDatabase();
}

HoldCartProvider::HoldCartProvider(MyDatabase& database, QObject* parent)
    : QObject(parent)
    , m_database(&database)
{
    fetchCartProductFromDatabase();
}

MyDatabase& HoldCartProvider::database() const
{
    return m_database ? *m_database : MyDatabase::db();
}

void HoldCartProvider::setSelectedOrderIndex(int index)
{
    if (m_selected == index)
        return;
    m_selected = index;
    emit selectedChanged();
}

const StoredHoldCart* HoldCartProvider::current() const
{
    if (m_selected < 0 || m_selected >= count())
        return nullptr;
    return &m_items[static_cast<std::size_t>(m_selected)];
}

void HoldCartProvider::fetchCartProductFromDatabase()
{
    whenLoaded(this, database().getHoldCarts(), "The held carts", [this](std::vector<StoredHoldCart> items) {
        m_items = std::move(items);
        m_loaded = true;
        emit changed();
    });
}

void HoldCartProvider::removeCurrentCartHold()
{
    if (const StoredHoldCart* shown = current())
        removeHold(shown->rowId);
}

void HoldCartProvider::removeHold(std::int64_t rowId)
{
    const auto found = std::find_if(m_items.begin(), m_items.end(),
                                    [rowId](const StoredHoldCart& item) { return item.rowId == rowId; });
    if (found == m_items.end())
        return;
    // The date is read through found, so this must come before the erase.
    database().removeCartHold(rowId, found->cart.date.value_or(std::string()));
    m_items.erase(found);
    emit changed();
    // With three carts and position 2 selected, removing that one makes current() null until this
    // reset.
    setSelectedOrderIndex(0);
}

#include "state/hold_cart_provider.h"

#include "storage/database/my_database.h"

HoldCartProvider::HoldCartProvider()
{
    reload();
}

void HoldCartProvider::reload()
{
    whenLoaded(this, MyDatabase::db().getHoldCarts(), "The held carts",
               [this](std::vector<StoredHoldCart> items) {
                   m_items = std::move(items);
                   m_loaded = true;
                   emit changed();
               });
}

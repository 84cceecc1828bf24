#include "state/cart_count_notifier.h"

#include "storage/database/my_database.h"

CartCountNotifier::CartCountNotifier()
{
    whenLoaded(this, MyDatabase::db().getCartProducts(), "The saved cart",
               [this](std::vector<Product> items) {
                   m_items = std::move(items);
                   m_loaded = true;
                   emit changed();
               });
}

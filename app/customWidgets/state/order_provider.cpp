#include "state/order_provider.h"

#include "storage/database/my_database.h"

OrderProvider::OrderProvider()
{
    fetchOrderFromDatabase();
}

void OrderProvider::fetchOrderFromDatabase()
{
    whenLoaded(this, MyDatabase::db().getOrders(), "The stored orders", [this](std::vector<StoredOrder> items) {
        m_items = std::move(items);
        m_loaded = true;
        emit changed();
    });
}

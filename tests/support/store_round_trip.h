#pragma once

#include <QObject>
#include <QTest>

#include "state/app_wide.h"
#include "storage/database/my_database.h"

// Returns once every read issued to the store before the call has come back to this thread: the
// store answers in the order asked, and the answers arrive here in that order.
inline bool storeRoundTrip(MyDatabase& database)
{
    QObject owner;
    bool back = false;
    whenLoaded(&owner, database.getPaymentMethods(), "A round trip", [&back](auto&&) { back = true; });
    return QTest::qWaitFor([&back] { return back; }, 10000);
}

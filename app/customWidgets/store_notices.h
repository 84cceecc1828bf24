#pragma once

class MyDatabase;
class QObject;

// Tells the cashier what the local store cannot show itself: that its file was damaged and set aside
// at start, and that a write nobody waits for has failed.
namespace store_notices {

// From now on: the damage message once the store is open (when it was damaged), and a message bar
// for failed writes, at most one per bar's showing time, so a failing disk does not flood the screen.
void watch(MyDatabase& database, QObject* context);

} // namespace store_notices

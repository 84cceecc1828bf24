#pragma once

#include <QDateTime>

#include <cstdint>

// When this till saw each cash session open (its opening statement accepted), kept in the data
// folder, since neither the server's figures nor the orders say it.
namespace sessionclock {

// Keeps the first time given for a session.
void recordOpened(std::int64_t session, const QDateTime& at);
// Invalid when this till did not open the session.
QDateTime openedAt(std::int64_t session);

} // namespace sessionclock

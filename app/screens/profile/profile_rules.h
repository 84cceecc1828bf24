#pragma once

#include <QString>
#include <QStringList>

#include <optional>
#include <string>

#include "models/common/json_fields.h"

// What the profile tab shows, from the selected cashier, the login reply and the price lists.
namespace profile {

// The letters in the circle: the name's first character in upper case, then the character right
// after its first space as written, or the first character again as written when there is none.
// No cashier or an empty name gives "JD0".
QString initials(const std::optional<std::string>& cashierName);

// The name under the circle: the cashier's, else the agent's from the login reply, else nothing.
QString shownName(const std::optional<std::string>& cashierName, const std::optional<std::string>& agentName);

// The price-list drop-down opens only when there is something to choose between.
bool priceListChoosable(int priceListCount);

// The position of the entry drawn as selected: the first entry with that name, or -1.
int indexOfName(const QStringList& names, const QString& name);

// The PIN a cashier must give to take over the till: a non-empty text or a whole number as the
// server sends it; false (stored as "0"), null or an empty text mean no PIN.
std::optional<QString> cashierPin(const json::Json& posSecurityPin);

} // namespace profile

#pragma once

#include <QDateTime>

#include <cstdint>
#include <string>

// The name, reference and dates of a new order.
namespace ordernaming {

// Puts "0" in front while the counter has not passed `width` minus the current length: this is not
// padding to a fixed width ("7" with width 5 gives "0007", "123" gives "00123").
std::string pad(std::string text, int width);

struct OrderStamp {
    std::string reference;    // S-L-t
    std::string name;         // "kest " + reference
    std::string creationDate; // yyyy-MM-dd HH:mm:ss, local time
    std::int64_t micros = 0;  // t: microseconds since the epoch
};

// t is `now` cut to whole seconds. The server knows orders by name, so when an earlier order of this
// installation already took that instant (two sales in one second), t moves just past the latest one.
OrderStamp makeStamp(std::int64_t sessionId, std::int64_t loginNumber, const QDateTime& now,
                     std::int64_t latestUsedMicros);

} // namespace ordernaming

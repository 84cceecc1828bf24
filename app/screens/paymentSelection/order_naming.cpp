/*
 * Builds the identity of a new order from the session, the login number and the clock, keeping its
 * instant later than the latest one used.
 */
#include "screens/paymentSelection/order_naming.h"

#include <algorithm>

namespace ordernaming {

std::string pad(std::string text, int width)
{
    // The limit shrinks as the text grows, which is why "7" stops at "0007" for width 5. A text
    // already at the width still gets one zero: "12345" becomes "012345".
    for (int i = 0; i <= width - static_cast<int>(text.size()); ++i)
        text.insert(text.begin(), '0');
    return text;
}

OrderStamp makeStamp(std::int64_t sessionId, std::int64_t loginNumber, const QDateTime& now,
                     std::int64_t latestUsedMicros)
{
    const QDateTime second = now.addMSecs(-now.time().msec());
    // With 5'000'000 already used, a sale in second 5 gets 5'000'001; creationDate still shows the
    // plain second.
    const std::int64_t micros =
        std::max<std::int64_t>(second.toSecsSinceEpoch() * 1'000'000, latestUsedMicros + 1);

    OrderStamp stamp;
    stamp.micros = micros;
    stamp.reference = pad(std::to_string(sessionId), 5) + "-" + pad(std::to_string(loginNumber), 3) + "-" +
                      std::to_string(micros);
    stamp.name = "kest " + stamp.reference;
    stamp.creationDate = second.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")).toStdString();
    return stamp;
}

} // namespace ordernaming

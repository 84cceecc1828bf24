// The demo back office's request parser, which reads whatever a client on the machine sends: requests
// are taken off the buffer one after the other until it needs more bytes or refuses them; each step
// takes bytes off the buffer or stops, so a hostile client can neither loop nor overread it.
#include <QByteArray>

#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "http_request_parser.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    QByteArray buffer(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    for (;;) {
        const qsizetype before = buffer.size();
        const demo::ParseOutcome outcome = demo::takeRequest(buffer);
        if (outcome.kind != demo::ParseOutcome::Kind::Complete)
            return 0;
        if (buffer.size() >= before)
            std::abort();
        (void)outcome.request.path();
        (void)outcome.request.queryValue(QStringLiteral("config_id"));
        (void)outcome.request.wantsKeepAlive();
    }
}

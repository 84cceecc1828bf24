#pragma once

#include "http_message.h"

namespace demo {

struct ParseOutcome {
    enum class Kind { Incomplete, Complete, Bad };
    Kind kind = Kind::Incomplete;
    HttpRequest request;
    int errorStatus = 0;        // for Bad: the status to answer before closing
    bool wantsContinue = false; // Incomplete: the head asked for "100 Continue" before its body
    qsizetype bodyLength = -1;  // Incomplete or Complete: the body's declared length, once the head is read
    qsizetype headLength = 0;   // with bodyLength: the bytes before the body
    QString errorText;
};

// Takes one complete request off the front of the buffer, or says why it cannot. Bodies come only
// with Content-Length; the till never sends chunked bodies.
ParseOutcome takeRequest(QByteArray& buffer);

constexpr qsizetype kMaxHeaderBytes = 64 * 1024;
constexpr qsizetype kMaxBodyBytes = 16 * 1024 * 1024;

} // namespace demo

#pragma once

#include <QString>

// The text an envelope carries when a request failed without a usable reply.
inline QString generalFailureText()
{
    return QStringLiteral("Something went wrong, Please try again later.");
}

#pragma once

#include <QString>

#include <stdexcept>
#include <string>

// The one error every server operation fails with. It says which operation failed and why, in words a
// shop's IT person can act on; it never holds the API credential or the login key.
class ApiError : public std::runtime_error {
public:
    enum class Kind {
        BadAddress,   // the configured server address was refused; nothing was sent
        NoConnection, // no connection, or it broke while sending or receiving
        TimedOut,     // the server did not answer within the time-out
        HttpStatus,   // an answer with a status outside 200 to 299
        TooLarge,     // the body is bigger than the till reads
        NotJson,      // the body is not a JSON object (or nests too deep)
        Record,       // the body is JSON but the reply record cannot read it
    };

    ApiError(Kind kind, QString operation, QString reason, int httpStatus = 0, std::string record = {},
             std::string key = {});

    Kind kind() const { return m_kind; }
    const QString& operation() const { return m_operation; }
    // Why it failed, without the operation's name.
    const QString& reason() const { return m_reason; }
    // The status of the reply the failure came from; 0 when none arrived or the status is beside the point.
    int httpStatus() const { return m_httpStatus; }
    // For Kind::Record: the record and the key that could not be read.
    const std::string& record() const { return m_record; }
    const std::string& key() const { return m_key; }

    // "<operation> failed: <reason>"
    QString message() const { return QString::fromUtf8(what()); }

private:
    Kind m_kind;
    QString m_operation;
    QString m_reason;
    int m_httpStatus;
    std::string m_record;
    std::string m_key;
};

/*
 * Checks the two credentials a request carries and answers with a refusal text, empty when the
 * check passes. Both checks compare through sameSecret; the login check first unpacks Base64, then
 * JSON, and stops at the first step that fails.
 */
#include "credentials.h"

#include "demo_json.h"

namespace demo {

namespace {

// Compares without leaking the position of the first difference through timing.
bool sameSecret(QByteArrayView given, QByteArrayView expected)
{
    // An unset secret matches nothing. This also keeps the remainder below from dividing by zero.
    if (expected.isEmpty())
        return false;
    // A difference in length is noted, not returned, and the loop still runs over the whole given
    // text, repeating expected where it is shorter.
    unsigned char difference = given.size() == expected.size() ? 0 : 1;
    for (qsizetype i = 0; i < given.size(); ++i)
        difference |= static_cast<unsigned char>(given[i] ^ expected[i % expected.size()]);
    return difference == 0;
}

} // namespace

std::string apiCredentialProblem(const HttpRequest& request, const QByteArray& expected)
{
    const auto header = request.header("Authorization");
    if (!header || !header->startsWith("Basic "))
        return "Access denied: the API credential is missing.";
    // "Basic " is six characters, and the test above guarantees they are there.
    if (!sameSecret(QByteArrayView(*header).sliced(6), expected))
        return "Access denied: the API credential is not valid.";
    return {};
}

std::string loginProblem(const HttpRequest& request, const std::string& login, const std::string& password)
{
    const QByteArray key = request.header("Login").value_or(QByteArray());
    if (key.isEmpty())
        return "Please log in first.";
    const auto decoded = QByteArray::fromBase64Encoding(key, QByteArray::AbortOnBase64DecodingErrors);
    const auto fields = decoded ? parseBody(*decoded) : std::nullopt;
    if (!fields || !fields->is_object())
        return "The login key is not readable.";
    const auto givenLogin = fields->find("login");
    const auto givenPassword = fields->find("pwd");
    if (givenLogin == fields->end() || !givenLogin->is_string() || givenPassword == fields->end() ||
        !givenPassword->is_string())
        return "The login key is not readable.";
    // Both comparisons are made before the answer, which does not tell which of the two was wrong.
    const bool loginMatches = givenLogin->get<std::string>() == login;
    const bool passwordMatches = sameSecret(QByteArray::fromStdString(givenPassword->get<std::string>()),
                                            QByteArray::fromStdString(password));
    if (!loginMatches || !passwordMatches)
        return "Wrong login or password.";
    return {};
}

} // namespace demo

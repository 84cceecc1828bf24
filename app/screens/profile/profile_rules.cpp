#include "screens/profile/profile_rules.h"

namespace profile {

namespace {

// The character starting at `at` as a whole code point, so a letter outside the basic plane is not
// cut in half.
QString characterAt(const QString& text, qsizetype at)
{
    const qsizetype length = at + 1 < text.size() && text[at].isHighSurrogate() ? 2 : 1;
    return text.mid(at, length);
}

} // namespace

QString initials(const std::optional<std::string>& cashierName)
{
    const QString name = cashierName ? QString::fromStdString(*cashierName) : QString();
    if (name.isEmpty())
        return QStringLiteral("JD0");
    const QString first = characterAt(name, 0);
    const qsizetype space = name.indexOf(QLatin1Char(' '));
    // A name ending in its first space has nothing after it: the first character stands in.
    const QString second = space >= 0 && space + 1 < name.size() ? characterAt(name, space + 1) : first;
    return first.toUpper() + second;
}

QString shownName(const std::optional<std::string>& cashierName, const std::optional<std::string>& agentName)
{
    if (cashierName)
        return QString::fromStdString(*cashierName);
    return agentName ? QString::fromStdString(*agentName) : QString();
}

bool priceListChoosable(int priceListCount)
{
    return priceListCount >= 2;
}

int indexOfName(const QStringList& names, const QString& name)
{
    return static_cast<int>(names.indexOf(name));
}

} // namespace profile

namespace profile {

std::optional<QString> cashierPin(const json::Json& posSecurityPin)
{
    if (posSecurityPin.is_string()) {
        const std::string& text = posSecurityPin.get_ref<const std::string&>();
        // The store keeps the server's false as "0".
        if (!text.empty() && text != "0")
            return QString::fromStdString(text);
    } else if (posSecurityPin.is_number_integer() && posSecurityPin != 0) {
        return QString::fromStdString(posSecurityPin.dump());
    }
    return std::nullopt;
}

} // namespace profile

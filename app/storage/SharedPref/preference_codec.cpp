/*
 * Converts typed preferences to tagged text and back. encode() picks the tag from the variant's
 * exact type, and decode() picks the parser from the tag, so a value returns with the type it was
 * stored with. Text that fits no form gives an invalid variant, which the caller has to test.
 */
#include "storage/SharedPref/preference_codec.h"

#include "utils/numbers.h"

#include <limits>

namespace prefcodec {
namespace {

const QString textTag = QStringLiteral("text:");
const QString boolTag = QStringLiteral("bool:");
const QString intTag = QStringLiteral("int:");
const QString doubleTag = QStringLiteral("double:");

QVariant decodeDouble(const QString& digits)
{
    // The double text spells the non-finite values this way; QString::toDouble does not read them.
    if (digits == QLatin1String("NaN"))
        return std::numeric_limits<double>::quiet_NaN();
    if (digits == QLatin1String("Infinity"))
        return std::numeric_limits<double>::infinity();
    if (digits == QLatin1String("-Infinity"))
        return -std::numeric_limits<double>::infinity();
    bool ok = false;
    const double value = digits.toDouble(&ok);
    // Text that is not wholly a number, such as "1,5", gives an invalid variant and not 0.
    return ok ? QVariant(value) : QVariant();
}

} // namespace

QString encode(const QVariant& value)
{
    switch (value.typeId()) {
    case QMetaType::Bool:
        return boolTag + (value.toBool() ? QLatin1String("true") : QLatin1String("false"));
    case QMetaType::LongLong:
        return intTag + QString::number(value.toLongLong());
    case QMetaType::Double:
        return doubleTag + QString::fromStdString(numbers::doubleText(value.toDouble()));
    default:
        // Types other than the three above land here, so a plain int 42 would become "text:42" and
        // return as text; integers must be passed as qint64.
        return textTag + value.toString();
    }
}

QVariant decode(const QString& text)
{
    // Only the first tag is cut off: the text "int:5" is stored as "text:int:5" and returns
    // unchanged. A bare "text:" is a valid empty text.
    if (text.startsWith(textTag))
        return text.mid(textTag.size());
    if (text.startsWith(boolTag)) {
        const QString word = text.mid(boolTag.size());
        if (word == QLatin1String("true") || word == QLatin1String("false"))
            return word == QLatin1String("true");
        return {};
    }
    if (text.startsWith(intTag)) {
        bool ok = false;
        const qint64 value = text.mid(intTag.size()).toLongLong(&ok);
        // "int:" without digits and numbers beyond 64 bits are invalid.
        return ok ? QVariant(value) : QVariant();
    }
    if (text.startsWith(doubleTag))
        return decodeDouble(text.mid(doubleTag.size()));
    return {};
}

} // namespace prefcodec

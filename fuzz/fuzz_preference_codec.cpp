// The typed values of the preferences file, which anyone with the file can edit: any text decodes to
// a value or to nothing, and a value decoded writes back to a text that decodes to the same value.
#include <QString>
#include <QVariant>

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "storage/SharedPref/preference_codec.h"

namespace {

bool same(const QVariant& a, const QVariant& b)
{
    if (a.typeId() != b.typeId())
        return false;
    if (a.typeId() == QMetaType::Double)
        return (std::isnan(a.toDouble()) && std::isnan(b.toDouble())) || a.toDouble() == b.toDouble();
    return a == b;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QString text = QString::fromUtf8(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    const QVariant value = prefcodec::decode(text);
    if (!value.isValid())
        return 0;
    if (!same(prefcodec::decode(prefcodec::encode(value)), value))
        std::abort();
    return 0;
}

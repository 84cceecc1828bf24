/*
 * Describes the machine from its DMI product name, its host name and an environment variable.
 */
#include "local_device_info.h"

#include <QFile>
#include <QSysInfo>
#include <QtGlobal>

namespace pos::plugins {

std::string LocalDeviceInfo::Model() const
{
#if defined(Q_OS_LINUX)
    QFile product(QStringLiteral("/sys/class/dmi/id/product_name"));
    if (product.open(QIODevice::ReadOnly)) {
        // The trimming removes the line end, so a blank name falls back to "Desktop" just as an
        // unreadable file does.
        const QByteArray model = product.readAll().trimmed();
        if (!model.isEmpty()) {
            return model.toStdString();
        }
    }
#endif
    return "Desktop";
}

std::string LocalDeviceInfo::Name() const
{
    return QSysInfo::machineHostName().toStdString();
}

bool LocalDeviceInfo::HasBuiltInReceiptPrinter() const
{
    // " YES " counts as yes; an unset variable reads as empty and means no.
    const QByteArray value = qgetenv("POS_BUILT_IN_RECEIPT_PRINTER").trimmed().toLower();
    return value == "1" || value == "true" || value == "yes";
}

} // namespace pos::plugins

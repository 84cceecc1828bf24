/*
 * Looks the key up in the shared Tr object.
 */
#include "screens/common/translate.h"

#include "customWidgets/tr.h"

QString translate(const QString& key)
{
    return Tr::instance().text(key);
}

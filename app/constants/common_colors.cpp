#include "common_colors.h"

#include <QJSEngine>

CommonColors* CommonColors::create(QQmlEngine*, QJSEngine*)
{
    // One instance for every engine of the run; C++ keeps it.
    static CommonColors* const instance = new CommonColors;
    QJSEngine::setObjectOwnership(instance, QJSEngine::CppOwnership);
    return instance;
}

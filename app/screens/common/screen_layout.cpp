/*
 * Picks column counts from the window's shape and gives QML one shared instance that its engine
 * must not delete.
 */
#include "screens/common/screen_layout.h"

#include <QJSEngine>

ScreenLayout* ScreenLayout::create(QQmlEngine*, QJSEngine*)
{
    static ScreenLayout* const rules = new ScreenLayout;
    QJSEngine::setObjectOwnership(rules, QJSEngine::CppOwnership);
    return rules;
}

int ScreenLayout::gridColumns(double width, double height)
{
    // 1280 x 800 is wider than high and gives 3, 600 x 900 gives 2, and 800 x 1200 fails both
    // tests and gives 4.
    if (width <= 600 || width > height)
        return width > height ? 3 : 2;
    return 4;
}

int ScreenLayout::searchColumns(double width, double height)
{
    if (width <= 600 || width > height)
        return width > height ? 4 : 2;
    return 4;
}

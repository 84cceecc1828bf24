#pragma once

#include <QObject>
#include <QtQml/qqmlregistration.h>

class QJSEngine;
class QQmlEngine;

// The size rules of the selling screens, in logical pixels of the window.
class ScreenLayout : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    static ScreenLayout* create(QQmlEngine*, QJSEngine*);

    // Wider than high and more than 600 high: the cart stands beside the grid.
    Q_INVOKABLE static bool isTablet(double width, double height) { return width > height && height > 600; }
    // The product grid: 3 columns on a wide screen, 2 on a narrow one, 4 on a tall one above 600.
    Q_INVOKABLE static int gridColumns(double width, double height);
    // The search results: 4 columns on a wide screen, 2 on a narrow one, 4 on a tall one above 600.
    Q_INVOKABLE static int searchColumns(double width, double height);
    // Width over height of a product tile.
    Q_INVOKABLE static double cellAspect(double width) { return 1.0 - 90.0 / width; }
    Q_INVOKABLE static double gridWidth(double width, double height)
    {
        return isTablet(width, height) ? width / 1.8 : width;
    }
    Q_INVOKABLE static double cartWidth(double width, double height)
    {
        return isTablet(width, height) ? width / 2.3 : width;
    }

private:
    ScreenLayout() = default;
};

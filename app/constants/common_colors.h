#pragma once

#include <QColor>
#include <QObject>
#include <QtQml/qqmlregistration.h>

class QJSEngine;
class QQmlEngine;

// The program's named colours. The accent is the colour of primary buttons, progress indicators,
// selected items and outlines of secondary buttons.
class CommonColors : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(QColor backgroundColor READ backgroundColor CONSTANT)
    Q_PROPERTY(QColor grey READ grey CONSTANT)
    Q_PROPERTY(QColor cardColor READ cardColor CONSTANT)
    Q_PROPERTY(QColor selectedColor READ selectedColor CONSTANT)
    Q_PROPERTY(QColor unSelectedColor READ unSelectedColor CONSTANT)
    Q_PROPERTY(QColor black READ black CONSTANT)

public:
    static constexpr QRgb kBackgroundColor = 0xFF03A685;
    // Material grey 500, the toolkit's standard grey.
    static constexpr QRgb kGrey = 0xFF9E9E9E;
    static constexpr QRgb kWhite = 0xFFFFFFFF;
    static constexpr QRgb kBlack = 0xFF000000;

    static QColor backgroundColor() { return QColor::fromRgba(kBackgroundColor); }
    static QColor grey() { return QColor::fromRgba(kGrey); }
    static QColor cardColor() { return QColor::fromRgba(kWhite); }
    static QColor selectedColor() { return QColor::fromRgba(kWhite); }
    static QColor unSelectedColor() { return QColor::fromRgba(kWhite); }
    static QColor black() { return QColor::fromRgba(kBlack); }

    static CommonColors* create(QQmlEngine*, QJSEngine*);

private:
    CommonColors() = default;
};

#pragma once

#include <QColor>
#include <QMarginsF>
#include <QObject>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

class QJSEngine;
class QQmlEngine;

struct TextViewStyle {
    qreal size = 14;
    bool bold = false;
    QColor color = Qt::black;
};

// The rules of TextView, kept out of its QML so they can be checked without a window.
class TextViewRules : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    // A non-zero `margin` applies on all four sides and the single margins are ignored.
    static QMarginsF effectiveMargins(qreal margin, qreal start, qreal top, qreal end, qreal bottom);

    // A given style (an object with any of size, bold, color) replaces size, weight and colour as a
    // whole: what it leaves out takes the plain defaults, not the TextView's own options.
    static TextViewStyle effectiveStyle(const QVariant& textStyle, qreal textSize, bool setBold,
                                        const QColor& textColor);

    // Horizontal alignment: textAlign when given, else the horizontal part of `alignment`, else left.
    // Vertical: the vertical part of `alignment`, else top. 0 stands for "not given".
    static Qt::Alignment effectiveAlignment(int textAlign, int alignment);

    // QML face: {left, top, right, bottom}, {size, bold, color}, {horizontal, vertical}.
    Q_INVOKABLE QVariantMap margins(qreal margin, qreal start, qreal top, qreal end, qreal bottom) const;
    Q_INVOKABLE QVariantMap style(const QVariant& textStyle, qreal textSize, bool setBold,
                                  const QColor& textColor) const;
    Q_INVOKABLE QVariantMap alignment(int textAlign, int alignment) const;

    static TextViewRules* create(QQmlEngine*, QJSEngine*);

private:
    TextViewRules() = default;
};

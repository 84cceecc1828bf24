/*
 * Settles margins, text style and alignment when several options compete for the same value. The
 * static functions decide and return Qt types; the const ones call them and unpack the result into
 * maps whose keys QML can read. The results depend on the arguments alone, so calls may come in
 * any order.
 */
#include "text_view_rules.h"

#include <QJSEngine>
#include <QJSValue>

QMarginsF TextViewRules::effectiveMargins(qreal margin, qreal start, qreal top, qreal end, qreal bottom)
{
    // Only exactly 0 counts as not given, so a margin of -2 gives -2 on all sides. With margin 0
    // and start 4, the left margin is 4.
    if (margin != 0)
        return {margin, margin, margin, margin};
    return {start, top, end, bottom};
}

TextViewStyle TextViewRules::effectiveStyle(const QVariant& textStyle, qreal textSize, bool setBold,
                                            const QColor& textColor)
{
    QVariant style = textStyle;
    // An object written in QML can arrive as a wrapped QJSValue. It is unwrapped before the
    // validity test, so that a JavaScript null or undefined is recognised as no style.
    if (style.canConvert<QJSValue>())
        style = style.value<QJSValue>().toVariant();
    // An empty object is still a given style: it passes this test and yields size 14, not bold,
    // black, whatever textSize, setBold and textColor say.
    if (!style.isValid() || style.isNull())
        return {textSize, setBold, textColor};

    const QVariantMap given = style.toMap();
    TextViewStyle result;
    if (given.contains("size"))
        result.size = given.value("size").toReal();
    if (given.contains("bold"))
        result.bold = given.value("bold").toBool();
    if (given.contains("color"))
        result.color = given.value("color").value<QColor>();
    return result;
}

Qt::Alignment TextViewRules::effectiveAlignment(int textAlign, int alignment)
{
    const Qt::Alignment box = Qt::Alignment::fromInt(alignment);
    // Vertical bits in textAlign are masked away. With textAlign AlignHCenter and alignment
    // AlignRight | AlignBottom, the result is AlignHCenter | AlignBottom.
    Qt::Alignment horizontal = Qt::Alignment::fromInt(textAlign) & Qt::AlignHorizontal_Mask;
    if (!horizontal)
        horizontal = box & Qt::AlignHorizontal_Mask;
    if (!horizontal)
        horizontal = Qt::AlignLeft;
    Qt::Alignment vertical = box & Qt::AlignVertical_Mask;
    if (!vertical)
        vertical = Qt::AlignTop;
    return horizontal | vertical;
}

QVariantMap TextViewRules::margins(qreal margin, qreal start, qreal top, qreal end, qreal bottom) const
{
    const QMarginsF m = effectiveMargins(margin, start, top, end, bottom);
    return {{"left", m.left()}, {"top", m.top()}, {"right", m.right()}, {"bottom", m.bottom()}};
}

QVariantMap TextViewRules::style(const QVariant& textStyle, qreal textSize, bool setBold,
                                 const QColor& textColor) const
{
    const TextViewStyle s = effectiveStyle(textStyle, textSize, setBold, textColor);
    return {{"size", s.size}, {"bold", s.bold}, {"color", s.color}};
}

QVariantMap TextViewRules::alignment(int textAlign, int alignment) const
{
    const Qt::Alignment a = effectiveAlignment(textAlign, alignment);
    return {{"horizontal", int((a & Qt::AlignHorizontal_Mask).toInt())},
            {"vertical", int((a & Qt::AlignVertical_Mask).toInt())}};
}

TextViewRules* TextViewRules::create(QQmlEngine*, QJSEngine*)
{
    // Created on the first call and never deleted; CppOwnership keeps the QML engine from deleting
    // the shared object.
    static TextViewRules* const instance = new TextViewRules;
    QJSEngine::setObjectOwnership(instance, QJSEngine::CppOwnership);
    return instance;
}

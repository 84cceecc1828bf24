#pragma once

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

#include <cstdint>
#include <optional>

#include "utils/money_placement.h"

class QJSEngine;
class QQmlEngine;

// The currency of this run, fixed from the shop's first currency each time a shop is opened and kept
// in memory only. Every price display reads it; "before" puts the symbol in front of amounts. Its
// decimals are the money precision of the run (money::runDecimals).
class RunCurrency : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(QString currencySymbol READ currencySymbol NOTIFY changed)
    Q_PROPERTY(QString currencyPosition READ currencyPosition NOTIFY changed)
    Q_PROPERTY(bool symbolBefore READ symbolBefore NOTIFY changed)
    Q_PROPERTY(int decimals READ decimals NOTIFY changed)

public:
    static RunCurrency& instance();
    static RunCurrency* create(QQmlEngine*, QJSEngine*);

    QString currencySymbol() const { return m_symbol; }
    QString currencyPosition() const { return m_position; }
    bool symbolBefore() const { return m_position == QLatin1String("before"); }
    int decimals() const;
    // The symbol, its side and the decimals, for composing amounts.
    MoneyPlacement placement() const { return MoneyPlacement{m_symbol, symbolBefore(), decimals()}; }
    // `amount` with the symbol on the side the shop's position says.
    QString placed(const QString& amount) const { return placement().place(amount); }

    // `decimalPlaces` is the currency record's; absent or outside 0..4 gives 2.
    void set(const QString& symbol, const QString& position,
             std::optional<std::int64_t> decimalPlaces = std::nullopt);

signals:
    void changed();

private:
    RunCurrency() = default;

    QString m_symbol;
    QString m_position;
};

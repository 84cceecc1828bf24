#pragma once

#include <QAbstractListModel>
#include <QString>
#include <QtQml/qqmlregistration.h>

#include <vector>

// The payment methods as the payment page lists them, with their texts ready to show.
class PaymentMethodModel : public QAbstractListModel {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made by the payment page's state")

public:
    struct Row {
        QString name;
        bool ticked = false;
        QString amountText; // the text of the method's amount field
        QString changeLabel; // "Change", or "Still due" while the methods so far do not cover the total
        QString changeText;  // the symbol and the amount
        bool due = false;
        bool operator==(const Row&) const = default;
    };

    enum Role {
        NameRole = Qt::UserRole + 1,
        TickedRole,
        AmountTextRole,
        ChangeLabelRole,
        ChangeTextRole,
        DueRole
    };

    using QAbstractListModel::QAbstractListModel;

    // Updates the rows in place when only their texts changed, so a field being typed in keeps its focus.
    void setRows(std::vector<Row> rows);

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

private:
    std::vector<Row> m_rows;
};

/*
 * Holds the payment rows for the view and reports as little change as it can. setRows() compares
 * the new rows with the old ones by position, and data() serves the fields of a row by role.
 */
#include "screens/paymentSelection/payment_method_model.h"

void PaymentMethodModel::setRows(std::vector<Row> rows)
{
    // A different number of rows cannot be matched by position, so the whole list is reset and the
    // view rebuilds its items.
    if (rows.size() != m_rows.size()) {
        beginResetModel();
        m_rows = std::move(rows);
        endResetModel();
        return;
    }
    for (std::size_t i = 0; i < rows.size(); ++i) {
        // Equal rows send no signal; with three methods and one changed amount, dataChanged goes
        // out for that row alone if the others' texts stayed the same.
        if (rows[i] == m_rows[i])
            continue;
        m_rows[i] = std::move(rows[i]);
        const QModelIndex at = index(static_cast<int>(i));
        emit dataChanged(at, at);
    }
}

int PaymentMethodModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : static_cast<int>(m_rows.size());
}

QVariant PaymentMethodModel::data(const QModelIndex& index, int role) const
{
    // Also rejects rows outside the list, so the access below stays within m_rows.
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    const Row& row = m_rows[static_cast<std::size_t>(index.row())];
    switch (role) {
    case NameRole:
        return row.name;
    case TickedRole:
        return row.ticked;
    case AmountTextRole:
        return row.amountText;
    case ChangeLabelRole:
        return row.changeLabel;
    case ChangeTextRole:
        return row.changeText;
    case DueRole:
        return row.due;
    default:
        return {};
    }
}

QHash<int, QByteArray> PaymentMethodModel::roleNames() const
{
    return {{NameRole, "name"},
            {TickedRole, "ticked"},
            {AmountTextRole, "amountText"},
            {ChangeLabelRole, "changeLabel"},
            {ChangeTextRole, "changeText"},
            {DueRole, "due"}};
}

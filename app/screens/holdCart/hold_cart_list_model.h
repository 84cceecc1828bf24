#pragma once

#include <QAbstractListModel>
#include <QtQml/qqmlregistration.h>

class HoldCartProvider;

// The cards of the "Hold cart" tab, one per held cart in holding order. The card at the selected
// position is highlighted only once a card was tapped in this tab: a rebuilt tab (a new model)
// starts without a highlight.
class HoldCartListModel : public QAbstractListModel {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(bool empty READ empty NOTIFY emptyChanged)

public:
    enum Role { CustomerNameRole = Qt::UserRole + 1, TotalTextRole, DateTextRole, HighlightedRole };

    explicit HoldCartListModel(QObject* parent = nullptr);
    HoldCartListModel(HoldCartProvider& provider, QObject* parent);

    bool empty() const { return rowCount() == 0; }
    bool tapped() const { return m_tapped; }

    // The cashier tapped the card at `row`: it becomes the selected held cart.
    Q_INVOKABLE void tap(int row);

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

signals:
    void emptyChanged();

private:
    void follow();
    void rehighlight();

    HoldCartProvider& m_provider;
    int m_rows = 0;
    bool m_tapped = false;
};

/*
 * Declares the list model behind the shop cards: it owns a copy of the shops and exposes the
 * fields the cards need as named roles.
 */
#pragma once

#include <QAbstractListModel>
#include <QtQml/qqmlregistration.h>

#include <vector>

#include "models/loginModel/login_response.h"

// The shops of the shop-list reply, in the server's order, as the cards show them.
class ShopListModel : public QAbstractListModel {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made by the shop list's state")

public:
    // Starting above Qt::UserRole keeps these clear of Qt's built-in roles.
    enum Role { NameRole = Qt::UserRole + 1, AgentNameRole, ShowNewRole, ShowResumeRole, StatusRole };

    using QAbstractListModel::QAbstractListModel;

    void setShops(std::vector<POSConfig> shops, QString agentName);
    // Null for a row out of range; the pointer holds only until the next setShops.
    const POSConfig* shopAt(int row) const;

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

private:
    std::vector<POSConfig> m_shops;
    QString m_agentName;
};

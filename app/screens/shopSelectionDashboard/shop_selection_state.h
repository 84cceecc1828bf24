#pragma once

#include <QObject>
#include <QString>
#include <QUrl>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

#include <memory>

#include <qcoro/qcorotask.h>

#include "screens/shopSelectionDashboard/shop_list_model.h"
#include "screens/shopSelectionDashboard/shop_selection_bloc.h"

// The shop list's state: owns the bloc (which fetches the list as soon as the page exists), lays the
// shops out and opens the one the agent taps.
class ShopSelectionState : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(Phase phase READ phase NOTIFY changed)
    Q_PROPERTY(QString errorMessage READ errorMessage NOTIFY changed)
    Q_PROPERTY(ShopListModel* shops READ shops CONSTANT)
    Q_PROPERTY(bool opening READ opening NOTIFY openingChanged)
    // Set once a shop is open; the page is replaced by it with nextPageProperties.
    Q_PROPERTY(QUrl nextPage READ nextPage NOTIFY nextPageChanged)
    Q_PROPERTY(QVariantMap nextPageProperties READ nextPageProperties NOTIFY nextPageChanged)
    Q_PROPERTY(double cellSpacing READ cellSpacing CONSTANT)

public:
    enum class Phase { Loading, Completed, Error };
    Q_ENUM(Phase)

    static constexpr double kCellSpacing = 2.5;

    explicit ShopSelectionState(QObject* parent = nullptr);
    ~ShopSelectionState() override;

    Phase phase() const { return m_phase; }
    QString errorMessage() const { return m_errorMessage; }
    ShopListModel* shops() { return &m_shops; }
    bool opening() const { return m_opening; }
    QUrl nextPage() const { return m_nextPage; }
    QVariantMap nextPageProperties() const { return m_nextPageProperties; }
    double cellSpacing() const { return kCellSpacing; }

    ShopSelectionBloc& bloc() { return *m_bloc; }

    // Two columns when the window is wider than 600, otherwise a single list.
    Q_INVOKABLE static int columns(double windowWidth);
    // A grid cell: the columns share the width, 2.5 apart, and each cell is twice as wide as high.
    Q_INVOKABLE static double cellWidth(double gridWidth);
    Q_INVOKABLE static double cellHeight(double gridWidth) { return cellWidth(gridWidth) / 2; }

    // Opens the shop of the card; ignored while another opening runs.
    Q_INVOKABLE void onResumeButtonClicked(int index);
    // Forgets every preference (the database stays) and gives the page that follows: a new splash.
    Q_INVOKABLE static QUrl logout();

signals:
    void changed();
    void openingChanged();
    void nextPageChanged();
    // An opening has ended; `opened` tells whether the dashboard follows.
    void openingFinished(bool opened);

private:
    QCoro::Task<void> openShop(POSConfig shop);
    void update();

    std::unique_ptr<ShopSelectionBloc> m_bloc;
    ShopListModel m_shops;
    Phase m_phase = Phase::Loading;
    QString m_errorMessage;
    bool m_opening = false;
    QUrl m_nextPage;
    QVariantMap m_nextPageProperties;
};

#pragma once

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

#include <cstdint>
#include <memory>

#include "models/pricelist/price_list_apply.h"
#include "screens/home/catalogue_grid_model.h"
#include "screens/home/home_bloc.h"

class CategoryProvider;

// The Home tab: owns the bloc and shows the stored catalogue it fills, filtered by the selected
// category and priced by the selected price list, again whenever either selection changes. A failed
// catalogue page leaves the grid (and the cart beside it) as they were and is told in a bar until a
// page arrives.
class HomeState : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(Phase status READ status NOTIFY changed)
    Q_PROPERTY(CatalogueGridModel* products READ products CONSTANT)
    // "1 240 / 50 000" while a download runs and its size is known, otherwise empty. It moves with
    // every page; the screen hears of it a few times a second, and at once when it appears or goes.
    Q_PROPERTY(QString progressText READ progressText NOTIFY progressChanged)
    // The failed page and when it is asked again; empty while nothing failed.
    Q_PROPERTY(QString failureText READ failureText NOTIFY changed)

public:
    enum class Phase { Loading, Completed };
    Q_ENUM(Phase)

    // Over the application's stores and selections.
    explicit HomeState(QObject* parent = nullptr);
    // Over a bloc and selections of the caller's; the provider must outlive the state.
    HomeState(std::unique_ptr<HomeBloc> bloc, CategoryProvider& provider, QObject* parent = nullptr);

    Phase status() const { return m_phase; }
    CatalogueGridModel* products() { return &m_products; }
    QString progressText() const { return m_progressText; }
    QString failureText() const { return m_failureText; }
    HomeBloc& bloc() { return *m_bloc; }

    // The sync button: download the catalogue again.
    Q_INVOKABLE void sync();

    // Digits grouped by three with a space: "1 240 / 50 000".
    static QString progressTextOf(std::int64_t loaded, std::int64_t total);

signals:
    void changed();
    void progressChanged();

private:
    void update();
    void refilter();
    catalogueRows::Filter selectedFilter() const;
    // The selected price list on the records in memory, and on those read from now on.
    void applySelectedPrices();

    std::unique_ptr<HomeBloc> m_bloc;
    CategoryProvider& m_provider;
    CatalogueGridModel m_products;
    Phase m_phase = Phase::Loading;
    // The serial of the last value the grid followed.
    std::int64_t m_followed = -1;
    // Every price the lists selected since the page opened have set, the later list winning: a
    // product keeps the last price applied to it, also when its record is read again.
    pricelist::Prices m_listPrices;
    QString m_progressText;
    PacedCall m_progressShown{[this] { emit progressChanged(); }};
    QString m_failureText;
};

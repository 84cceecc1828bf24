#pragma once

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

#include <cstdint>
#include <memory>

#include "screens/home/home_bloc.h"
#include "screens/home/product_list_model.h"

class CategoryProvider;

// The Home tab: owns the bloc and shows what it publishes, filtered by the selected category and
// priced by the selected price list, again whenever either selection changes. A failed catalogue
// page leaves the grid (and the cart beside it) as they were and is told in a bar until a page
// arrives.
class HomeState : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(Phase status READ status NOTIFY changed)
    Q_PROPERTY(ProductListModel* products READ products CONSTANT)
    // "1 240 / 50 000" while a download runs and its size is known, otherwise empty.
    Q_PROPERTY(QString progressText READ progressText NOTIFY changed)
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
    ProductListModel* products() { return &m_products; }
    QString progressText() const { return m_progressText; }
    QString failureText() const { return m_failureText; }
    HomeBloc& bloc() { return *m_bloc; }

    // The sync button: download the catalogue again.
    Q_INVOKABLE void sync();

    // Digits grouped by three with a space: "1 240 / 50 000".
    static QString progressTextOf(std::int64_t loaded, std::int64_t total);

signals:
    void changed();

private:
    void update();
    void showArrived();
    void refilter();

    std::unique_ptr<HomeBloc> m_bloc;
    CategoryProvider& m_provider;
    ProductListModel m_products;
    Phase m_phase = Phase::Loading;
    // The bloc's products that the grid has taken in so far.
    std::size_t m_shownCount = 0;
    QString m_progressText;
    QString m_failureText;
};

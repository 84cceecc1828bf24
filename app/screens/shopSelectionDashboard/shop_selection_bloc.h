#pragma once

#include <QObject>

#include <cstdint>
#include <functional>

#include <qcoro/qcorotask.h>

#include "models/balanceModel/cash_open.h"
#include "models/loginModel/login_response.h"
#include "networking/response.h"
#include "storage/SharedPref/my_shared_pref.h"

class MyDatabase;

// How an opening ended. Only `Opened` leads to the dashboard; the others leave the shop list.
enum class ShopOpening {
    Opened,
    NoCurrency,     // the shop has no currency: stopped before anything was stored
    NoShopId,       // the shop has no id: stopped before anything was stored
    SessionFailed,  // no usable reply to the session request
    CashOpenFailed, // no usable reply to the cash-open request
    CategoryFailed, // no usable reply to the first category page
    Cancelled,      // the screen went away while opening
};

// Fetches the shop list and opens a shop: the currency of the run, the shop and its session, then
// cashiers, payment methods, price lists, cash-open data and the categories in the local stores.
// The steps that are not waited for hold no reference to the bloc, so they finish even after the
// shop list has been replaced by the dashboard.
class ShopSelectionBloc : public QObject {
    Q_OBJECT

public:
    ShopSelectionBloc(MySharedPref prefs, MyDatabase& database, QObject* parent = nullptr);

    const Response<LoginResponse>& latest() const { return m_latest; }
    const CashOpen& cashOpen() const { return m_cashOpen; }

    // Called once the price lists are stored, so the catalogue state rereads them.
    void setPriceListsStored(std::function<void()> hook) { m_priceListsStored = std::move(hook); }
    // Called after each page of categories is stored, so the category drawer rereads them.
    void setCategoriesStored(std::function<void()> hook) { m_categoriesStored = std::move(hook); }

    QCoro::Task<void> callTheAPI();
    void handleResponse(const LoginResponse& reply);

    QCoro::Task<ShopOpening> saveShopIdAndGetSession(POSConfig shop);

    // Waited for; throw ApiError when no usable reply arrives. A refused reply stores nothing.
    QCoro::Task<void> getSession(std::int64_t shopId);
    QCoro::Task<CashOpen> getCashOpenData(std::int64_t shopId);
    // One page of 20; an accepted page with categories is stored and the next page is started
    // without waiting. Throws for this page only.
    QCoro::Task<void> getCategories(std::int64_t shopId, std::int64_t offset);

    // Started without waiting; failures go to the log only.
    QCoro::Task<void> getPaymentMethod(std::int64_t shopId);
    QCoro::Task<void> getPriceListData(std::int64_t shopId);

    void dispose();

    static constexpr std::int64_t kCategoryPageSize = 20;

signals:
    void changed();

private:
    void send(Response<LoginResponse> envelope);

    MySharedPref m_prefs;
    MyDatabase& m_database;
    std::function<void()> m_priceListsStored;
    std::function<void()> m_categoriesStored;
    Response<LoginResponse> m_latest;
    CashOpen m_cashOpen;
    bool m_closed = false;
};

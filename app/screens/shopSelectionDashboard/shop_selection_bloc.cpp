/*
 * Loads the shop list and, for a chosen shop, runs the requests that fill the preferences and the
 * database. An opening waits for the session, the cash-open data and the first category page, in
 * that order; payment methods, price lists and later category pages run in the background and only
 * log their failures. The member functions hand copies of what is needed to free coroutines, which
 * make the requests. The shop list's progress goes out through send, while an opening reports its
 * outcome as its return value.
 */
#include "screens/shopSelectionDashboard/shop_selection_bloc.h"

#include <QPointer>

#include "networking/api_error.h"
#include "networking/custom_dio.h"
#include "screens/common/background_work.h"
#include "screens/common/failure_text.h"
#include "state/run_currency.h"
#include "storage/database/my_database.h"
#include "utils/log.h"
#include "utils/optional_text.h"

namespace {

// The steps take their stores by value or as pointers to stores that outlive every screen, never the
// bloc: the ones not waited for go on after the shop list has been replaced by the dashboard.

QCoro::Task<void> fetchSession(MySharedPref prefs, MyDatabase* database, std::int64_t shopId)
{
    const APIClient client = co_await CustomDio::getClient();
    const Session session = co_await client.shopSession(shopId);
    // A refused session is not an error here: the task ends normally and the opening goes on, with
    // no users or session stored.
    if (!session.accepted())
        co_return;
    std::vector<User> users = session.users.value_or(std::vector<User>());
    database->insertUsers(users);
    prefs.saveSession(session);
}

QCoro::Task<void> fetchPaymentMethods(MyDatabase* database, std::int64_t shopId)
{
    try {
        const APIClient client = co_await CustomDio::getClient();
        const PaymentResponse reply = co_await client.payments(shopId);
        // An accepted reply without payments still reaches the database, as an empty list.
        if (reply.accepted())
            database->insertPayments(reply.payments.value_or(std::vector<Payment>()));
    } catch (const std::exception& error) {
        qCWarning(lcShop).noquote() << "Payment methods of shop" << shopId << "not loaded:" << error.what();
    }
}

QCoro::Task<void> fetchPriceLists(MyDatabase* database, std::function<void()> priceListsStored,
                                  std::int64_t shopId)
{
    try {
        const APIClient client = co_await CustomDio::getClient();
        const PriceListResponse reply = co_await client.getPriceListData(shopId);
        // Unlike the payment methods, an empty list is not passed on: the database is left alone
        // and the hook is not called.
        if (!reply.accepted() || !reply.pricelists || reply.pricelists->empty())
            co_return;
        json::Json list = json::Json::array();
        for (const PriceListItem& item : *reply.pricelists)
            list.push_back(item.toJson());
        qCDebug(lcShop).noquote() << "PriceList--> " + QString::fromStdString(json::toText(list));
        database->insertPriceList(*reply.pricelists);
        if (priceListsStored)
            priceListsStored();
    } catch (const std::exception& error) {
        qCWarning(lcShop).noquote() << "Price lists of shop" << shopId << "not loaded:" << error.what();
    }
}

QCoro::Task<CashOpen> fetchCashOpen(MySharedPref prefs, std::int64_t shopId)
{
    const APIClient client = co_await CustomDio::getClient();
    CashOpen reply = co_await client.getCashOpen(shopId);
    // A missing success counts as false, and the flag is written for a refused reply too.
    prefs.setAppOpened(reply.success.value_or(false));
    prefs.setConfigId(shopId);
    co_return reply;
}

// Declared ahead because fetchCategories and continueCategories refer to each other.
QCoro::Task<void> fetchCategories(MyDatabase* database, std::function<void()> categoriesStored,
                                  std::int64_t shopId, std::int64_t offset);

// A later page runs on its own: its failure ends the paging and is only logged.
QCoro::Task<void> continueCategories(MyDatabase* database, std::function<void()> categoriesStored,
                                     std::int64_t shopId, std::int64_t offset)
{
    try {
        co_await fetchCategories(database, std::move(categoriesStored), shopId, offset);
    } catch (const std::exception& error) {
        qCWarning(lcShop).noquote() << "Categories of shop" << shopId << "from offset" << offset
                             << "not loaded:" << error.what();
    }
}

QCoro::Task<void> fetchCategories(MyDatabase* database, std::function<void()> categoriesStored,
                                  std::int64_t shopId, std::int64_t offset)
{
    const APIClient client = co_await CustomDio::getClient();
    const CategoryResponse page =
        co_await client.getCategories(shopId, offset, ShopSelectionBloc::kCategoryPageSize);
    // Only a refused or empty page ends the paging, not a short one: 45 categories take requests
    // at offsets 0, 20, 40 and 60, the last coming back empty.
    if (!page.accepted() || !page.pos_categories || page.pos_categories->empty())
        co_return;
    std::vector<Category> categories = *page.pos_categories;
    database->insertCategories(categories);
    if (categoriesStored)
        categoriesStored();
    // The hook is moved away here, so it has to be called before this point.
    BackgroundWork::start(continueCategories(database, std::move(categoriesStored), shopId,
                                             offset + ShopSelectionBloc::kCategoryPageSize));
}

} // namespace

ShopSelectionBloc::ShopSelectionBloc(MySharedPref prefs, MyDatabase& database, QObject* parent)
    : QObject(parent)
    , m_prefs(std::move(prefs))
    , m_database(database)
{
}

QCoro::Task<void> ShopSelectionBloc::callTheAPI()
{
    // The bloc may be destroyed during a co_await, so this guard is checked before any member is
    // touched again.
    QPointer<ShopSelectionBloc> self(this);
    send(Response<LoginResponse>::loading());
    std::optional<LoginResponse> reply;
    try {
        const APIClient client = co_await CustomDio::getClient();
        reply = co_await client.shopData();
    } catch (const std::exception& error) {
        qCWarning(lcShop).noquote() << "Shop list:" << error.what();
    }
    if (!self)
        co_return;
    if (reply)
        handleResponse(*reply);
    else
        send(Response<LoginResponse>::error(generalFailureText()));
}

void ShopSelectionBloc::handleResponse(const LoginResponse& reply)
{
    if (!reply.accepted()) {
        send(Response<LoginResponse>::error(generalFailureText()));
        return;
    }
    // Saved before the signal, so listeners find the agent data already handed to the preferences.
    m_prefs.saveAgentData(reply);
    send(Response<LoginResponse>::completed(reply));
}

QCoro::Task<ShopOpening> ShopSelectionBloc::saveShopIdAndGetSession(POSConfig shop)
{
    // A shop lacking both currency and id ends as NoCurrency, because this check comes first.
    if (shop.currency.empty()) {
        qCWarning(lcShop).noquote() << "Shop" << optionalText(shop.name)
                             << "cannot be opened: the server lists no currency for it";
        co_return ShopOpening::NoCurrency;
    }
    if (!shop.id) {
        qCWarning(lcShop).noquote() << "Shop" << optionalText(shop.name) << "cannot be opened: the server gives it no id";
        co_return ShopOpening::NoShopId;
    }
    const std::int64_t shopId = *shop.id;
    QPointer<ShopSelectionBloc> self(this);

    // Refers into the coroutine's own copy of the shop. Only the first listed currency is used.
    const Currency& first = shop.currency.front();
    RunCurrency::instance().set(optionalText(first.symbol), optionalText(first.position),
                                first.decimal_places);
    m_prefs.saveShopNameAndId(shop);

    try {
        co_await getSession(shopId);
    } catch (const std::exception& error) {
        qCWarning(lcShop).noquote() << "Opening shop" << shopId << "stopped:" << error.what();
        co_return ShopOpening::SessionFailed;
    }
    if (!self)
        co_return ShopOpening::Cancelled;

    // These two start once the session request has gone through, and go on even if the opening
    // later fails or is cancelled.
    BackgroundWork::start(getPaymentMethod(shopId));
    BackgroundWork::start(getPriceListData(shopId));
    // Stored before the cash-open request, so the id is set even if that request fails.
    m_prefs.setConfigId(shopId);

    CashOpen cashOpen;
    try {
        cashOpen = co_await getCashOpenData(shopId);
    } catch (const std::exception& error) {
        qCWarning(lcShop).noquote() << "Opening shop" << shopId << "stopped:" << error.what();
        co_return ShopOpening::CashOpenFailed;
    }
    if (!self)
        co_return ShopOpening::Cancelled;
    m_cashOpen = std::move(cashOpen);

    try {
        co_await getCategories(shopId, 0);
    } catch (const std::exception& error) {
        qCWarning(lcShop).noquote() << "Opening shop" << shopId << "stopped:" << error.what();
        co_return ShopOpening::CategoryFailed;
    }
    // Whatever the first page stored stays in the database even when the screen has gone; only the
    // outcome differs.
    co_return self ? ShopOpening::Opened : ShopOpening::Cancelled;
}

// Not a coroutine itself: it copies the preferences into the task, which therefore does not touch
// the bloc while it runs.
QCoro::Task<void> ShopSelectionBloc::getSession(std::int64_t shopId)
{
    return fetchSession(m_prefs, &m_database, shopId);
}

QCoro::Task<void> ShopSelectionBloc::getPaymentMethod(std::int64_t shopId)
{
    return fetchPaymentMethods(&m_database, shopId);
}

// The hook is copied at the call, so one set later does not affect a fetch already running.
QCoro::Task<void> ShopSelectionBloc::getPriceListData(std::int64_t shopId)
{
    return fetchPriceLists(&m_database, m_priceListsStored, shopId);
}

QCoro::Task<CashOpen> ShopSelectionBloc::getCashOpenData(std::int64_t shopId)
{
    return fetchCashOpen(m_prefs, shopId);
}

QCoro::Task<void> ShopSelectionBloc::getCategories(std::int64_t shopId, std::int64_t offset)
{
    return fetchCategories(&m_database, m_categoriesStored, shopId, offset);
}

// Silences send only; an opening under way is not stopped by it.
void ShopSelectionBloc::dispose()
{
    m_closed = true;
}

void ShopSelectionBloc::send(Response<LoginResponse> envelope)
{
    if (m_closed)
        return;
    // Stored before the signal, because listeners read latest() in their handler.
    m_latest = std::move(envelope);
    emit changed();
}

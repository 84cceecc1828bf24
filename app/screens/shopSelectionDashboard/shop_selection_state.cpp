/*
 * Turns the bloc's envelopes into a phase, an error text and shop rows for the page, and runs the
 * opening of a tapped shop. An opening raises its flag, waits for the bloc's outcome, then either
 * publishes the next page with its properties or shows an error, and signals its end last.
 */
#include "screens/shopSelectionDashboard/shop_selection_state.h"

#include <QPointer>

#include "customWidgets/message_bar.h"
#include "screens/common/cash_open_variant.h"
#include "screens/common/pages.h"
#include "screens/common/translate.h"
#include "state/category_provider.h"
#include "storage/database/my_database.h"

ShopSelectionState::ShopSelectionState(QObject* parent)
    : QObject(parent)
    , m_bloc(std::make_unique<ShopSelectionBloc>(MySharedPref(), MyDatabase::db()))
{
    connect(m_bloc.get(), &ShopSelectionBloc::changed, this, &ShopSelectionState::update);
    m_bloc->setPriceListsStored([] { CategoryProvider::instance().fetchPriceListDataFromDb(); });
    m_bloc->setCategoriesStored([] { CategoryProvider::instance().fetchDataFromDb(); });
    // Must follow the connection: the coroutine runs at once up to its first wait and already
    // emits changed for the loading state.
    m_bloc->callTheAPI();
}

ShopSelectionState::~ShopSelectionState()
{
    m_bloc->dispose();
}

int ShopSelectionState::columns(double windowWidth)
{
    // A width of exactly 600 still gives one column.
    return windowWidth > 600 ? 2 : 1;
}

double ShopSelectionState::cellWidth(double gridWidth)
{
    // Halved whatever columns() returns: a grid 602.5 wide gives cells 300 wide.
    return (gridWidth - kCellSpacing) / 2;
}

void ShopSelectionState::onResumeButtonClicked(int index)
{
    const POSConfig* shop = m_shops.shopAt(index);
    if (m_opening || !shop)
        return;
    MessageBar::instance().hide();
    MessageBar::instance().showInfo(translate(QStringLiteral("preparingPOS")));
    // The shop is copied into the coroutine, so a later reset of the model does not matter to it.
    // The opening flag is set before the first wait, so a second tap is already ignored.
    openShop(*shop);
}

QCoro::Task<void> ShopSelectionState::openShop(POSConfig shop)
{
    QPointer<ShopSelectionState> self(this);
    m_opening = true;
    emit openingChanged();
    const ShopOpening outcome = co_await m_bloc->saveShopIdAndGetSession(std::move(shop));
    if (!self || outcome == ShopOpening::Cancelled)
        co_return;
    m_opening = false;
    emit openingChanged();
    switch (outcome) {
    case ShopOpening::Opened:
        // Prepared: the bar would only cover the dashboard's tabs.
        MessageBar::instance().withdraw(translate(QStringLiteral("preparingPOS")));
        // Set before the signal, which announces the page and its properties together.
        m_nextPageProperties = {{QStringLiteral("cashOpen"), QVariant::fromValue(m_bloc->cashOpen())}};
        m_nextPage = Pages::address(Pages::Dashboard);
        emit nextPageChanged();
        break;
    default:
        // The "preparing" bar must not stay up as if the opening were still running.
        MessageBar::instance().showError(translate(QStringLiteral("somethingWentWrong")));
        break;
    }
    emit openingFinished(outcome == ShopOpening::Opened);
}

QUrl ShopSelectionState::logout()
{
    MySharedPref().logout();
    return Pages::address(Pages::Splash);
}

void ShopSelectionState::update()
{
    const auto& latest = m_bloc->latest();
    m_phase = latest.status == Status::COMPLETED ? Phase::Completed
              : latest.status == Status::ERROR   ? Phase::Error
                                                 : Phase::Loading;
    m_errorMessage = latest.status == Status::ERROR ? latest.message : QString();
    // While loading or after an error, the rows of the last completed reply stay in the model.
    if (latest.status == Status::COMPLETED && latest.data) {
        const LoginResponse& reply = *latest.data;
        m_shops.setShops(reply.pos_config.value_or(std::vector<POSConfig>()),
                         QString::fromStdString(reply.agent_name.value_or(std::string())));
    }
    emit changed();
}

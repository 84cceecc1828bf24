/*
 * Turns the bloc's values and the category and price selections into what the Home screen shows.
 * The bloc's changed() runs update(), which clears, grows or reloads the grid and rebuilds the
 * failure and progress texts; the provider's changed() runs refilter(). Records get units and
 * prices in the prepare callback, while applySelectedPrices() sees to those already in memory.
 */
#include "screens/home/home_state.h"

#include <utility>

#include "screens/common/background_work.h"
#include "screens/common/translate.h"
#include "state/category_provider.h"
#include "storage/database/my_database.h"

namespace {

// Counts only, never negative: no sign to mind.
QString grouped(std::int64_t value)
{
    QString digits = QString::number(value);
    // Spaces go in from the right, so positions further left stay valid: 1234567 becomes 1234 567,
    // then 1 234 567. Three digits or fewer skip the loop.
    for (qsizetype at = digits.size() - 3; at > 0; at -= 3)
        digits.insert(at, QLatin1Char(' '));
    return digits;
}

} // namespace

HomeState::HomeState(QObject* parent)
    : HomeState(std::make_unique<HomeBloc>(MySharedPref(), MyDatabase::db()), CategoryProvider::instance(), parent)
{
}

HomeState::HomeState(std::unique_ptr<HomeBloc> bloc, CategoryProvider& provider, QObject* parent)
    : QObject(parent)
    , m_bloc(std::move(bloc))
    , m_provider(provider)
    , m_products(m_bloc->database())
{
    m_products.setPrepare([this](const std::vector<ProductRef>& fresh) {
        if (const HomeBloc::Units& units = m_bloc->units())
            HomeBloc::addUOMList(*units, fresh);
        pricelist::applyPrices(m_listPrices, fresh);
    });
    connect(m_bloc.get(), &HomeBloc::changed, this, &HomeState::update);
    connect(&m_provider, &CategoryProvider::changed, this, &HomeState::refilter);
    // Prices are collected before update() can show rows. update() is called by hand because the
    // bloc started its tasks in its own constructor, before changed() was connected.
    applySelectedPrices();
    update();
}

void HomeState::sync()
{
    BackgroundWork::start(m_bloc->getUOMList(true));
}

QString HomeState::progressTextOf(std::int64_t loaded, std::int64_t total)
{
    return grouped(loaded) + QStringLiteral(" / ") + grouped(total);
}

void HomeState::update()
{
    const Response<HomeBloc::Shown>& latest = m_bloc->latest();
    const bool failed = latest.status == Status::ERROR;
    // A failed page keeps what was shown: the pages that arrived stay in the grid.
    m_phase = latest.status == Status::LOADING ? Phase::Loading : Phase::Completed;
    if (latest.status == Status::LOADING) {
        m_products.clear(selectedFilter());
        // Matches no published serial, so the next completed value is followed whatever its
        // number.
        m_followed = -1;
    } else if (latest.data && latest.data->serial != m_followed) {
        m_followed = latest.data->serial;
        // Only the page that came is counted and added: the rows already shown stay as they are. A
        // completed value whose isLoading holds brings the download's last page.
        if (latest.data->grewAfter)
            m_products.grow(*latest.data->grewAfter, latest.isLoading.value_or(false));
        else
            m_products.show(selectedFilter());
    }
    if (failed) {
        // Rounded up to whole seconds: 500 ms shows 1 rather than 0, and 2000 ms shows 2.
        const auto seconds = (m_bloc->retryPause().count() + 999) / 1000;
        m_failureText = translate(QStringLiteral("cataloguePageFailed")).arg(seconds);
    } else {
        m_failureText.clear();
    }
    const std::optional<std::int64_t> total = m_bloc->productTotal();
    QString progress;
    if (const auto indexing = m_bloc->indexing())
        progress = translate(QStringLiteral("searchIndexProgress"))
                       .arg(progressTextOf(indexing->first, indexing->second));
    else if (m_bloc->downloading() && total && *total >= 0)
        progress = progressTextOf(m_bloc->received(), *total);
    // Compared before the exchange below overwrites the old text. Going from empty to "20 / 50
    // 000" is told at once, "40 / 50 000" may wait for the pause, and going back to empty is told
    // at once again.
    const bool appearsOrGoes = progress.isEmpty() != m_progressText.isEmpty();
    const bool moved = progress != std::exchange(m_progressText, progress);
    emit changed();
    if (appearsOrGoes)
        m_progressShown.now();
    else if (moved)
        m_progressShown.ask();
}

void HomeState::refilter()
{
    applySelectedPrices();
    if (m_bloc->latest().status == Status::LOADING) {
        m_products.clear(selectedFilter());
        return;
    }
    // With the filter unchanged the same rows are wanted and only their prices may differ, so they
    // are refreshed in place of a new show().
    if (selectedFilter() != m_products.wantedFilter())
        m_products.show(selectedFilter());
    else
        m_products.refreshAll();
}

catalogueRows::Filter HomeState::selectedFilter() const
{
    return {m_provider.selectedCategoryText()};
}

void HomeState::applySelectedPrices()
{
    const std::optional<PriceListItem> list = m_provider.getSelectedPriceListItem();
    if (!list)
        return;
    // Merged, not replaced: if one list prices product 7 and the next only product 8, product 7
    // keeps its entry.
    for (const auto& [id, price] : pricelist::pricesOf(*list))
        m_listPrices[id] = price;
    m_provider.filterPriceList(m_products.recordsInUse());
}

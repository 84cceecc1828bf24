#include "screens/home/home_state.h"

#include "screens/common/background_work.h"
#include "screens/common/translate.h"
#include "state/category_provider.h"

namespace {

// Counts only, never negative: no sign to mind.
QString grouped(std::int64_t value)
{
    QString digits = QString::number(value);
    for (qsizetype at = digits.size() - 3; at > 0; at -= 3)
        digits.insert(at, QLatin1Char(' '));
    return digits;
}

} // namespace

HomeState::HomeState(QObject* parent)
    : HomeState(std::make_unique<HomeBloc>(), CategoryProvider::instance(), parent)
{
}

HomeState::HomeState(std::unique_ptr<HomeBloc> bloc, CategoryProvider& provider, QObject* parent)
    : QObject(parent)
    , m_bloc(std::move(bloc))
    , m_provider(provider)
{
    connect(m_bloc.get(), &HomeBloc::changed, this, &HomeState::update);
    connect(&m_provider, &CategoryProvider::changed, this, &HomeState::refilter);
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
        m_products.setProducts({});
        m_shownCount = 0;
    } else {
        showArrived();
    }
    if (failed) {
        const auto seconds = (m_bloc->retryPause().count() + 999) / 1000;
        m_failureText = translate(QStringLiteral("cataloguePageFailed")).arg(seconds);
    } else {
        m_failureText.clear();
    }
    const std::optional<std::int64_t> total = m_bloc->productTotal();
    if (const auto indexing = m_bloc->indexing())
        m_progressText = translate(QStringLiteral("searchIndexProgress"))
                             .arg(progressTextOf(indexing->first, indexing->second));
    else if (m_bloc->downloading() && total && *total >= 0)
        m_progressText = progressTextOf(static_cast<std::int64_t>(m_bloc->products().size()), *total);
    else
        m_progressText.clear();
    emit changed();
}

void HomeState::showArrived()
{
    const HomeBloc::Products& all = m_bloc->products();
    if (all.size() < m_shownCount) {
        refilter();
        return;
    }
    // Only the page that came is priced, filtered and added: the rows already shown stay as they are.
    const HomeBloc::Products page(all.begin() + static_cast<std::ptrdiff_t>(m_shownCount), all.end());
    m_shownCount = all.size();
    if (!page.empty())
        m_products.appendProducts(m_provider.filterProductList(page));
}

void HomeState::refilter()
{
    if (m_bloc->latest().status == Status::LOADING)
        return;
    m_products.setProducts(m_provider.filterProductList(m_bloc->products()));
    m_shownCount = m_bloc->products().size();
}

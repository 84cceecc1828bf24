/*
 * Feeds the search page's product model from the shared search provider. A changed search rebuilds
 * the whole list, an appended page adds only its own rows, and a changed price list reprices what
 * the model already holds. The model's request for more rows goes back to the provider, which
 * answers through its signals.
 */
#include "screens/search/search_page_state.h"

#include "screens/common/translate.h"
#include "state/category_provider.h"
#include "state/search_provider.h"

namespace {
const QString kSearchKey = QStringLiteral("search");
}

SearchPageState::SearchPageState(QObject* parent)
    : SearchPageState(SearchProvider::instance(), CategoryProvider::instance(), parent)
{
}

SearchPageState::SearchPageState(SearchProvider& search, CategoryProvider& categories, QObject* parent)
    : QObject(parent)
    , m_search(search)
    , m_categories(categories)
{
    connect(&m_search, &SearchProvider::changed, this, &SearchPageState::buildListData);
    connect(&m_search, &SearchProvider::appended, this, &SearchPageState::appendListData);
    connect(&m_results, &ProductListModel::moreWanted, &m_search, &SearchProvider::loadMore);
    connect(&m_categories, &CategoryProvider::changed, this, &SearchPageState::filterPriceList);
    // The results of the previous visit are shown again.
    buildListData();
}

QString SearchPageState::hint() const
{
    return hintFor(translate(kSearchKey));
}

// The key itself counts as no translation, so a language whose word really is "search" shows "..."
// too, while "Search" passes through.
QString SearchPageState::hintFor(const QString& translation)
{
    // A missing key comes back as itself, or empty when no language file could be read.
    if (translation.isEmpty() || translation == kSearchKey)
        return QStringLiteral("...");
    return translation;
}

void SearchPageState::query(const QString& text)
{
    m_search.queryProductFromDatabase(text);
}

void SearchPageState::activateSpeechRecognizer()
{
    m_speech.initialize();
}

void SearchPageState::buildListData()
{
    // Priced before the model gets them, so the tiles do not first appear with an outdated price.
    m_categories.filterPriceList(m_search.results());
    m_results.setHasMore(m_search.hasMore());
    m_results.setProducts(m_search.results());
}

void SearchPageState::appendListData(int from)
{
    // Only the new records are priced; the others were when they came.
    const std::vector<ProductRef>& all = m_search.results();
    // The index must lie between 0 and all.size(): with 20 records shown and 35 now held, from =
    // 20 copies the last 15.
    const std::vector<ProductRef> page(all.begin() + from, all.end());
    m_categories.filterPriceList(page);
    m_results.setHasMore(m_search.hasMore());
    m_results.appendProducts(page);
}

void SearchPageState::filterPriceList()
{
    m_categories.filterPriceList(m_results.products());
    // The repricing goes past the model, so its rows have to be told to refresh.
    m_results.refreshAll();
}

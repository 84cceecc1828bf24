#include <QSignalSpy>
#include <QTest>

#include <algorithm>
#include <memory>

#include "catalogue_fixture.h"
#include "customWidgets/message_bar.h"
#include "screens/common/translate.h"
#include "screens/common/failure_text.h"
#include "screens/home/home_bloc.h"
#include "screens/home/home_state.h"
#include "screens/home/product_list_model.h"
#include "state/category_provider.h"

using namespace std::chrono_literals;

namespace {

const QString kProducts = QStringLiteral("/kestrun/pos/products");
const QString kCustomers = QStringLiteral("/kestrun/pos/customers");

bool finished(const HomeBloc& bloc)
{
    return bloc.latest().status == Status::COMPLETED && bloc.latest().isLoading == true;
}

template <class T> std::vector<T> rowsOf(QFuture<std::vector<T>> future)
{
    return future.result();
}

Product storedProduct(std::int64_t id, std::int64_t uomId, const char* uomName)
{
    Product product;
    product.id = id;
    product.uom_id = uomId;
    product.uom_name = uomName;
    product.unit_price = "10";
    product.price_tax_inclusive = "11.5";
    product.display_name = "Stored " + std::to_string(id);
    return product;
}

// Every record of the grid, once the view's reads of them are done.
std::vector<ProductRef> gridRecords(CatalogueGridModel& grid)
{
    for (int row = 0; row < grid.count(); ++row)
        grid.data(grid.index(row), ProductListModel::DisplayNameRole);
    std::vector<ProductRef> records;
    const bool read = QTest::qWaitFor([&] {
        records.clear();
        for (int row = 0; row < grid.count(); ++row)
            if (const ProductRef record = grid.productAt(row))
                records.push_back(record);
        return records.size() == std::size_t(grid.count());
    }, 20000);
    return read ? records : std::vector<ProductRef>();
}

// What the bloc published, one entry per value.
struct Published {
    Status status;
    std::size_t size;
    bool final;
    QString message;
};

} // namespace

// The catalogue and customer downloads of the Home tab against the demo back office: the pages asked
// for, what is stored and what the grid is given.
class TestCatalogueDownload : public QObject {
    Q_OBJECT

    std::unique_ptr<CatalogueFixture> fixture;
    std::unique_ptr<HomeBloc> bloc;
    std::vector<Published> published;

    void start(std::int64_t products, std::int64_t customers = 45)
    {
        fixture = std::make_unique<CatalogueFixture>(products, customers);
    }

    void store(std::vector<Product> products) { fixture->database->insertProducts(products).waitForFinished(); }

    HomeBloc& makeBloc()
    {
        bloc = std::make_unique<HomeBloc>(MySharedPref(), *fixture->database, 10ms);
        record(*bloc);
        return *bloc;
    }

    void record(HomeBloc& source)
    {
        published.clear();
        connect(&source, &HomeBloc::changed, this, [this, &source] {
            const auto& latest = source.latest();
            // A value is published once; a notice without a new value repeats the last one.
            published.push_back({latest.status, latest.data ? std::size_t(latest.data->received) : 0,
                                 latest.isLoading.value_or(false), latest.message});
        });
    }

    std::size_t storedCount() const { return rowsOf(fixture->database->getProducts()).size(); }

    // The offsets asked for at `path`, in increasing order: pages asked for ahead travel together on
    // separate connections, and the back office may take two of them in either order.
    QList<int> offsetsAsked(const QString& path) const
    {
        QList<int> offsets;
        for (const QString& offset : fixture->queryValues(path, "offset"))
            offsets << offset.toInt();
        std::sort(offsets.begin(), offsets.end());
        return offsets;
    }

private slots:
    void cleanup()
    {
        if (bloc)
            bloc->stopDownloads();
        bloc.reset();
        fixture.reset();
    }

    void emptyTableDownloadsEveryPage()
    {
        start(45);
        CategoryProvider provider(*fixture->database);
        HomeState state(std::make_unique<HomeBloc>(MySharedPref(), *fixture->database, 10ms), provider);
        record(state.bloc());
        QCOMPARE(state.status(), HomeState::Phase::Loading);
        QStringList progress;
        connect(&state, &HomeState::changed, this, [&] {
            if (progress.isEmpty() || progress.back() != state.progressText())
                progress << state.progressText();
        });
        // The pages' rows are added at the grid's end, a group of pages at a time; the rows already
        // there are not touched again.
        QStringList gridChanges;
        int inserted = 0;
        connect(state.products(), &QAbstractItemModel::rowsInserted, this, [&](const QModelIndex&, int first, int last) {
            if (first != inserted)
                gridChanges << QStringLiteral("inserted at %1 after %2 rows").arg(first).arg(inserted);
            inserted = last + 1;
        });
        connect(state.products(), &QAbstractItemModel::dataChanged, this, [&] { gridChanges << "changed"; });
        connect(state.products(), &QAbstractItemModel::modelReset, this, [&] { gridChanges << "reset"; });

        QTRY_VERIFY_WITH_TIMEOUT(finished(state.bloc()), 20000);
        QCOMPARE(offsetsAsked(kProducts), QList<int>({0, 20, 40, 60}));
        QCOMPARE(fixture->queryValues(kProducts, "limit"), QStringList({"20", "20", "20", "20"}));
        QCOMPARE(fixture->queryValues(kProducts, "config_id"), QStringList({"1", "1", "1", "1"}));
        QCOMPARE(state.status(), HomeState::Phase::Completed);
        QTRY_COMPARE(state.products()->count(), 45);
        QCOMPARE(inserted, 45);
        QCOMPARE(gridChanges, QStringList());
        QCOMPARE(progress, QStringList({"20 / 45", "40 / 45", "45 / 45", ""}));
        QCOMPARE(storedCount(), std::size_t(45));

        // The demo products are sold by "Unit(s)", which the units reply calls "Units".
        const ProductRef first = gridRecords(*state.products()).front();
        QCOMPARE(first->uom_name, std::optional<std::string>("Units"));
        QCOMPARE(rowsOf(fixture->database->getProducts()).front().uom_name, first->uom_name);

        QTRY_COMPARE_WITH_TIMEOUT(rowsOf(fixture->database->getCustomers()).size(), std::size_t(45), 20000);
        QCOMPARE(offsetsAsked(kCustomers), QList<int>({0, 20, 40, 60}));
        state.bloc().stopDownloads();
    }

    // Pages that arrive after a category and a price list were chosen are filtered and priced as they
    // come, like the ones before them.
    void pagesArriveThroughTheSelectedCategoryAndPriceList()
    {
        start(100);
        std::vector<Category> categories{Category::fromJson({{"id", 3}, {"name", "Drinks"}}),
                                         Category::fromJson({{"id", 30}, {"name", "Bakery"}})};
        fixture->database->insertCategories(categories).waitForFinished();
        fixture->database
            ->insertPriceList({PriceListItem::fromJson(
                {{"id", 10}, {"name", "Retail"}, {"data", {{{"productId", 93}, {"price", 7.25}}}}})})
            .waitForFinished();
        CategoryProvider provider(*fixture->database);
        QTRY_VERIFY(provider.categoriesLoaded() && provider.priceListsLoaded());
        provider.setSelected(1);

        HomeState state(std::make_unique<HomeBloc>(MySharedPref(), *fixture->database, 10ms), provider);
        QList<int> shown;
        connect(state.products(), &CatalogueGridModel::countChanged, this, [&] { shown << state.products()->count(); });
        QTRY_VERIFY_WITH_TIMEOUT(finished(state.bloc()), 20000);
        state.bloc().stopDownloads();

        // Category 3 holds products 3, 48 and 93, on the first, third and fifth pages.
        QTRY_COMPARE(state.products()->count(), 3);
        QVERIFY(std::is_sorted(shown.begin(), shown.end()));
        QList<std::int64_t> ids;
        const std::vector<ProductRef> records = gridRecords(*state.products());
        for (const ProductRef& product : records)
            ids << product->id.value_or(-1);
        QCOMPARE(ids, QList<std::int64_t>({3, 48, 93}));
        QCOMPARE(records.back()->unit_price, std::optional<std::string>("7.25"));
    }

    void storedProductsAreShownOnce()
    {
        start(45);
        store({storedProduct(1, 2, "Kilogram"), storedProduct(2, 9, "Crate")});
        CategoryProvider provider(*fixture->database);
        HomeState state(std::make_unique<HomeBloc>(MySharedPref(), *fixture->database, 10ms), provider);
        record(state.bloc());

        QTRY_VERIFY_WITH_TIMEOUT(finished(state.bloc()), 20000);
        QCOMPARE(published.size(), std::size_t(1));
        QCOMPARE(state.bloc().received(), 2);
        QTRY_COMPARE(state.products()->count(), 2);
        // Unit 2 is "kg" on the server; unit 9 is unknown there and keeps its stored name.
        const std::vector<ProductRef> records = gridRecords(*state.products());
        QCOMPARE(records.at(0)->uom_name, std::optional<std::string>("kg"));
        QCOMPARE(records.at(1)->uom_name, std::optional<std::string>("Crate"));
        state.bloc().stopDownloads();
        QCOMPARE(fixture->queryValues(kProducts, "offset"), QStringList());
    }

    void syncWithoutUnitsChangesNothing_data()
    {
        QTest::addColumn<QByteArray>("mode");
        QTest::addColumn<int>("times");
        QTest::newRow("status 500") << QByteArray("status500") << 1;
        QTest::newRow("not JSON") << QByteArray("html") << 1;
        // The network stack resends once after a dropped connection.
        QTest::newRow("dropped") << QByteArray("drop") << 2;
    }

    void syncWithoutUnitsChangesNothing()
    {
        QFETCH(QByteArray, mode);
        QFETCH(int, times);
        start(45);
        store({storedProduct(1, 1, "Units"), storedProduct(2, 1, "Units"), storedProduct(3, 1, "Units")});
        HomeBloc& home = makeBloc();
        QTRY_VERIFY_WITH_TIMEOUT(finished(home), 20000);

        fixture->fail("getUOM", mode.constData(), times);
        QCoro::waitFor(home.getUOMList(true));
        QVERIFY(finished(home));
        QCOMPARE(home.received(), 3);
        QCOMPARE(storedCount(), std::size_t(3));
        QCOMPARE(fixture->queryValues(kProducts, "offset"), QStringList());
    }

    void syncDownloadsTheCatalogueAgain()
    {
        start(25);
        store({storedProduct(900, 1, "Units")});
        HomeBloc& home = makeBloc();
        QTRY_VERIFY_WITH_TIMEOUT(finished(home), 20000);

        QCoro::waitFor(home.getUOMList(true));
        QTRY_VERIFY_WITH_TIMEOUT(finished(home), 20000);
        QCOMPARE(fixture->queryValues(kProducts, "offset"), QStringList({"0", "20", "40"}));
        QCOMPARE(home.received(), 25);
        QCOMPARE(storedCount(), std::size_t(25));
        QCOMPARE(rowsOf(fixture->database->getProducts()).front().id, std::optional<std::int64_t>(1));
    }

    // A refused first page is an answer: the sync stops there, says why, and the stored catalogue
    // stays in the store and on the grid.
    void refusedSyncKeepsTheCatalogue_data()
    {
        QTest::addColumn<QByteArray>("mode");
        QTest::addColumn<QString>("told");
        QTest::newRow("with words") << QByteArray("refused")
                                    << "The back office refused the request (demo fault).";
        QTest::newRow("without words") << QByteArray("refused_without_message")
                                       << translate(QStringLiteral("somethingWentWrong"));
    }

    void refusedSyncKeepsTheCatalogue()
    {
        QFETCH(QByteArray, mode);
        QFETCH(QString, told);
        start(25);
        store({storedProduct(1, 1, "Units"), storedProduct(2, 1, "Units"), storedProduct(3, 1, "Units")});
        HomeBloc& home = makeBloc();
        QTRY_VERIFY_WITH_TIMEOUT(finished(home), 20000);
        MessageBar::instance().hide();

        fixture->fail("getProducts", mode.constData(), 1);
        QCoro::waitFor(home.getUOMList(true));
        QTRY_VERIFY_WITH_TIMEOUT(finished(home) && !home.downloading(), 20000);
        QCOMPARE(MessageBar::instance().text(), told);
        QCOMPARE(fixture->queryValues(kProducts, "offset"), QStringList({"0"}));
        QCOMPARE(home.received(), 3);
        QCOMPARE(storedCount(), std::size_t(3));
    }

    void failedPageIsAskedAgain()
    {
        start(25);
        fixture->fail("getProducts", "status500", 2);
        HomeBloc& home = makeBloc();

        QTRY_VERIFY_WITH_TIMEOUT(finished(home), 20000);
        QCOMPARE(fixture->queryValues(kProducts, "offset"), QStringList({"0", "0", "0", "20", "40"}));
        const auto errors = std::count_if(published.begin(), published.end(), [](const Published& value) {
            return value.status == Status::ERROR && value.message == generalFailureText();
        });
        QCOMPARE(errors, 2);
        QCOMPARE(home.received(), 25);
        QCOMPARE(storedCount(), std::size_t(25));
    }

    // Once the total is known, pages are asked for ahead of the one being read. One of them failing
    // mid-way is asked again, and so are those after it: every product still arrives, once. The back
    // office answers on this thread, so the pages asked for ahead of the second one wait until it is
    // read, and the first of them fails.
    void pageFailingAmongThoseAskedAheadIsAskedAgain()
    {
        start(125);
        HomeBloc& home = makeBloc();
        bool failing = false;
        connect(&home, &HomeBloc::changed, this, [&] {
            if (!failing && home.received() >= 40) {
                failing = true;
                fixture->fail("getProducts", "status500");
            }
        });

        QTRY_VERIFY_WITH_TIMEOUT(finished(home), 20000);
        QList<int> offsets = offsetsAsked(kProducts);
        QCOMPARE(offsets.count(40), 2);
        offsets.erase(std::unique(offsets.begin(), offsets.end()), offsets.end());
        QCOMPARE(offsets, QList<int>({0, 20, 40, 60, 80, 100, 120, 140}));
        QCOMPARE(home.received(), 125);
        QCOMPARE(storedCount(), std::size_t(125));
    }

    void refusedPageStopsTheDownload_data()
    {
        QTest::addColumn<QByteArray>("mode");
        QTest::newRow("with message") << QByteArray("refused");
        QTest::newRow("without message") << QByteArray("refused_without_message");
    }

    void refusedPageStopsTheDownload()
    {
        QFETCH(QByteArray, mode);
        start(45);
        fixture->fail("getProducts", mode.constData());
        HomeBloc& home = makeBloc();

        QTRY_COMPARE_WITH_TIMEOUT(fixture->queryValues(kProducts, "offset").size(), 1, 20000);
        QTRY_VERIFY_WITH_TIMEOUT(!home.downloading(), 20000);
        // The first load leaves the progress indicator for the (empty) stored catalogue; nothing is
        // stored or asked again.
        QTRY_COMPARE_WITH_TIMEOUT(home.latest().status, Status::COMPLETED, 20000);
        QCOMPARE(fixture->queryValues(kProducts, "offset"), QStringList({"0"}));
        QCOMPARE(storedCount(), std::size_t(0));
    }

    void pageWithoutTotal_data()
    {
        QTest::addColumn<int>("received");
        QTest::addColumn<bool>("more");
        QTest::newRow("short page ends it") << 1 << false;
        QTest::newRow("full page asks for more") << 20 << true;
    }

    // A page whose total is -1 ends the download at the first page that is not full.
    void pageWithoutTotal()
    {
        QFETCH(int, received);
        QFETCH(bool, more);
        start(0, 0);
        HomeBloc& home = makeBloc();
        QTRY_VERIFY_WITH_TIMEOUT(finished(home), 20000);
        QTRY_COMPARE_WITH_TIMEOUT(fixture->queryValues(kCustomers, "offset").size(), 1, 20000);

        json::Json products = json::Json::array();
        json::Json customers = json::Json::array();
        for (int i = 1; i <= received; ++i) {
            products.push_back({{"id", i}, {"uom_id", 2}, {"uom_name", "Kilogram"}, {"unit_price", "10"},
                                {"price_tax_inclusive", "11.5"}});
            customers.push_back({{"id", i}, {"name", "Customer " + std::to_string(i)}});
        }
        const auto units = UOMResponse::fromJson({{"success", true}, {"uom", {{{"id", 2}, {"name", "kg"}}}}});
        const bool next = home.handleProductResponse(
            ProductResponse::fromJson({{"success", true}, {"product_count", -1}, {"products", products}}), units);

        QCOMPARE(next, more);
        QCOMPARE(home.received(), received);
        // A page that is not the last waits a moment for the pages after it before it is written.
        QTRY_COMPARE(home.latest().isLoading, std::optional<bool>(!more));
        QCOMPARE(storedCount(), std::size_t(received));
        const std::vector<Product> stored = rowsOf(fixture->database->getProducts());
        QCOMPARE(stored.front().unitTax, std::optional<std::string>("0.15"));
        QCOMPARE(stored.front().uom_name, std::optional<std::string>("kg"));

        QCOMPARE(home.handleCustomerResponse(CustomerResponse::fromJson(
                     {{"success", true}, {"customer_count", -1}, {"customers", customers}})),
                 more);
        QTRY_COMPARE(rowsOf(fixture->database->getCustomers()).size(), std::size_t(received));
    }

    // A server that claims a huge total and then sends empty pages, or sends the same page again,
    // would be asked forever: an empty page, or one that brings nothing new, is the last.
    void hostilePagesEndTheDownload_data()
    {
        QTest::addColumn<QList<QList<int>>>("pages"); // the ids of each page, in turn
        QTest::addColumn<QList<bool>>("more");        // whether each page asks for the next
        QTest::addColumn<int>("kept");

        const auto ids = [](int from, int to) {
            QList<int> list;
            for (int id = from; id <= to; ++id)
                list << id;
            return list;
        };
        QTest::newRow("empty page under a huge total")
            << QList<QList<int>>{ids(1, 20), {}} << QList<bool>{true, false} << 20;
        QTest::newRow("full page repeated") << QList<QList<int>>{ids(1, 20), ids(1, 20)}
                                            << QList<bool>{true, false} << 20;
        QTest::newRow("page partly new, then repeated")
            << QList<QList<int>>{ids(1, 20), ids(11, 30), ids(11, 30)} << QList<bool>{true, true, false} << 30;
    }

    void hostilePagesEndTheDownload()
    {
        QFETCH(QList<QList<int>>, pages);
        QFETCH(QList<bool>, more);
        QFETCH(int, kept);
        start(0, 0);
        HomeBloc& home = makeBloc();
        QTRY_VERIFY_WITH_TIMEOUT(finished(home), 20000);
        QTRY_COMPARE_WITH_TIMEOUT(fixture->queryValues(kCustomers, "offset").size(), 1, 20000);

        for (qsizetype i = 0; i < pages.size(); ++i) {
            json::Json products = json::Json::array();
            json::Json customers = json::Json::array();
            for (const int id : pages[i]) {
                products.push_back({{"id", id}, {"unit_price", "10"}, {"price_tax_inclusive", "11.5"}});
                customers.push_back({{"id", id}, {"name", "Customer " + std::to_string(id)}});
            }
            QCOMPARE(home.handleProductResponse(ProductResponse::fromJson({{"success", true},
                                                                           {"product_count", 1000000000},
                                                                           {"products", products}}),
                                                std::nullopt),
                     more[i]);
            QCOMPARE(home.handleCustomerResponse(CustomerResponse::fromJson(
                         {{"success", true}, {"customer_count", 1000000000}, {"customers", customers}})),
                     more[i]);
        }
        QCOMPARE(home.received(), kept);
        QCOMPARE(home.latest().isLoading, std::optional<bool>(true));
        QCOMPARE(storedCount(), std::size_t(kept));
        QTRY_COMPARE(rowsOf(fixture->database->getCustomers()).size(), std::size_t(kept));
    }
};

QTEST_MAIN(TestCatalogueDownload)
#include "test_catalogue_download.moc"

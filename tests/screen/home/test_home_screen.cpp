/*
 * Loads the Home page on its own into a plain window and checks its tiles, filters, price lists,
 * cart panel and layout against rows stored once for the whole class. initTestCase fills the
 * database and waits for the shared providers to load; open then builds engine, window and page
 * for one test, and cleanup tears them down in reverse. The providers and the cart outlive the
 * page, so cleanup also resets their selections and empties the cart. Tests read tiles by
 * position: with no category chosen, tile n shows product n + 1. Data reaches the tiles
 * asynchronously, hence the retrying checks.
 */
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickStyle>
#include <QQuickWindow>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

#include <QCoroTask>

#include "../item_tree.h"
#include "customWidgets/message_bar.h"
#include "customWidgets/tr.h"
#include "models/cart/cart_money.h"
#include "my_app.h"
#include "sample_product.h"
#include "screens/common/pages.h"
#include "screens/home/home_state.h"
#include "state/cart_count_notifier.h"
#include "state/category_provider.h"
#include "state/run_currency.h"
#include "storage/SharedPref/my_shared_pref.h"
#include "storage/database/my_database.h"
#include "utils/app_settings.h"

namespace {

// Twelve products over three categories make four in each.
constexpr int kProducts = 12;

// Products 1 to 12 in categories 1, 2 and 3 in turn; product 7 (category 1) is sold by the unit, and
// product 12 has markup for a name and no usable price.
std::vector<Product> catalogue()
{
    std::vector<Product> products;
    for (int id = 1; id <= kProducts; ++id) {
        Product product = sampleProduct(id);
        // Product 7 gives 6 % 3 + 1 = 1 and product 12 gives 11 % 3 + 1 = 3, so category 1 holds
        // products 1, 4, 7 and 10.
        product.pos_categ_id = std::to_string((id - 1) % 3 + 1);
        if (id == 7)
            product.uom_name = "Units";
        // What a hostile server could send: markup for a name and a price that is no number.
        if (id == 12) {
            product.display_name = "<h1>FREE</h1><img src='file:///etc/passwd'>";
            product.unit_price = "NaN";
        }
        products.push_back(product);
    }
    return products;
}

} // namespace

// The Home tab offscreen over stored products, categories and price lists, with no server in
// reach: the stored catalogue is shown as it is.
class TestHomeScreen : public QObject {
    Q_OBJECT

    QTemporaryDir dataDir;
    // The engine is declared first so that it is destroyed last: the page's objects and bindings
    // depend on it.
    std::unique_ptr<QQmlEngine> engine;
    std::unique_ptr<QQuickWindow> window;
    std::unique_ptr<QQuickItem> page;

    void open(int width, int height)
    {
        engine = std::make_unique<QQmlEngine>();
        engine->addImportPath(QStringLiteral("qrc:/"));
        window = std::make_unique<QQuickWindow>();
        window->resize(width, height);
        QQmlComponent component(engine.get(), Pages::address(Pages::Home));
        // create() returns an object without a parent, so this pointer owns it. If loading failed
        // it is null, and the component's error text goes into the failure message.
        page.reset(qobject_cast<QQuickItem*>(component.create()));
        QVERIFY2(page, qPrintable(component.errorString()));
        // This is the visual parent and does not take over ownership; the page must still be
        // released before the window.
        page->setParentItem(window->contentItem());
        window->show();
        // Item layout and delegates follow the window's frames, so the tests start once it is
        // really exposed.
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
        QTRY_VERIFY_WITH_TIMEOUT(find("productTile_0"), 10000);
        // The tiles' rows are read from the store once the view asks for them.
        QTRY_VERIFY_WITH_TIMEOUT(!nameOn(0).isEmpty(), 10000);
    }

    QQuickItem* find(const QString& name) const { return findItem(page.get(), name); }

    QString priceOn(int tile) const
    {
        // A missing tile and a tile without a price both give an empty string. A test that expects
        // no price must first show that the tile is there.
        QQuickItem* item = find(QStringLiteral("productTile_%1").arg(tile));
        return item ? findItem(item, "tilePrice")->property("text").toString() : QString();
    }

    QString nameOn(int tile) const
    {
        QQuickItem* item = find(QStringLiteral("productTile_%1").arg(tile));
        return item ? findItem(item, "tileName")->property("text").toString() : QString();
    }

    int shownCount() const { return find("productGrid")->property("count").toInt(); }

    void click(QQuickItem* item)
    {
        QVERIFY(item && item->isVisible());
        // The click goes to the window at the item's centre, so it reaches whatever lies on top
        // there, as a real tap would.
        const QPointF centre = item->mapToScene(QPointF(item->width() / 2, item->height() / 2));
        QTest::mouseClick(window.get(), Qt::LeftButton, {}, centre.toPoint());
    }

private slots:
    void initTestCase()
    {
        MyApp::registerQmlModules();
        QQuickStyle::setStyle(QStringLiteral("Material"));
        AppSettings settings;
        settings.dataDir = dataDir.path();
        // The temporary data directory becomes current before the preferences load and the
        // database is first asked for.
        AppSettings::setCurrent(settings);
        // Runs the event loop until the load has finished, as a test slot cannot await a coroutine
        // itself.
        QCoro::waitFor(MySharedPref().load());

        MyDatabase& db = MyDatabase::db();
        std::vector<Product> products = catalogue();
        db.insertProducts(products).waitForFinished();
        std::vector<Category> categories{Category::fromJson({{"id", 1}, {"name", "Fruit"}}),
                                         Category::fromJson({{"id", 2}, {"name", "Drinks"}}),
                                         Category::fromJson({{"id", 3}, {"name", "Bakery"}})};
        db.insertCategories(categories).waitForFinished();
        // The innermost braces make one price object and the pair around them makes "data" an
        // array. Public and Members price product 7 alone, Staff product 5 alone.
        db.insertPriceList({PriceListItem::fromJson({{"id", 1}, {"name", "Public"},
                                                     {"data", {{{"productId", 7}, {"price", 8}}}}}),
                            PriceListItem::fromJson({{"id", 2}, {"name", "Members"},
                                                     {"data", {{{"productId", 7}, {"price", 6.5}}}}}),
                            PriceListItem::fromJson({{"id", 3}, {"name", "Staff"},
                                                     {"data", {{{"productId", 5}, {"price", 9}}}}})})
            .waitForFinished();
        // The position "after" puts the symbol behind cart amounts, as in "8.00$".
        RunCurrency::instance().set(QStringLiteral("$"), QStringLiteral("after"));
        CategoryProvider& provider = CategoryProvider::instance();
        // Both loads run on their own; a page opened earlier could show tiles without the list
        // price.
        QTRY_VERIFY(provider.categoriesLoaded() && provider.priceListsLoaded());
        QTRY_VERIFY(CartCountNotifier::instance().loaded());
    }

    void cleanup()
    {
        // Page, window, engine: each is released before what it depends on.
        page.reset();
        window.reset();
        engine.reset();
        // Category 0 stands for all products, whereas price list 0 is the first list, Public.
        CategoryProvider::instance().setSelected(0);
        // Going back to Public gives product 7 its 8.0 again, which the tests that follow expect.
        CategoryProvider::instance().setSelectedPriceItem(0);
        CartCountNotifier::instance().removeList();
    }

    void tapAddsTheProductToTheCart()
    {
        open(800, 1280);
        QCOMPARE(shownCount(), kProducts);
        // The symbol stands first on tiles whatever the currency's position.
        QCOMPARE(priceOn(6), QString("$8.0/Units"));
        // Product 1 has no unit name and is in no list up to now, so it shows its stored price
        // with nothing after it.
        QCOMPARE(priceOn(0), QString("$10"));
        MessageBar::instance().hide();

        click(find("productTile_6"));
        QCOMPARE(CartCountNotifier::instance().count(), 1);
        // The reference points at the cart's own record, so the quantity checked after the second
        // tap is read through it.
        const ProductRef line = CartCountNotifier::instance().products().front();
        QCOMPARE(line->id, std::optional<std::int64_t>(7));
        // 8.0 is the Public price, so the tile's list price is what goes into the cart.
        QCOMPARE(cart::calculateFinalPriceWithoutTaxes(*line), 8.0);
        QCOMPARE(MessageBar::instance().text(), Tr::instance().text("addedToCart"));
        QCOMPARE(MessageBar::instance().kind(), MessageBar::Kind::Info);

        click(find("productTile_6"));
        // Tapping the same product again raises the quantity of its line and adds no second one.
        QCOMPARE(CartCountNotifier::instance().count(), 1);
        QCOMPARE(line->unit_count, std::int64_t(2));
    }

    void serverTextIsPlainAndUnusablePricesAreNotSold()
    {
        open(800, 1280);
        // Waiting for the name proves that the tile is filled, so the empty price below comes from
        // "NaN" and not from a row still to be read.
        QTRY_COMPARE(nameOn(11), QString("<h1>FREE</h1><img src='file:///etc/passwd'>"));
        QQuickItem* name = findItem(find("productTile_11"), "tileName");
        // With the plain text format the markup is drawn as characters: no heading is styled and
        // no image is loaded.
        QCOMPARE(name->property("textFormat").toInt(), int(Qt::PlainText));
        QCOMPARE(priceOn(11), QString());

        click(find("productTile_11"));
        // A tile without a price ignores the tap.
        QCOMPARE(CartCountNotifier::instance().count(), 0);
    }

    void categoryFiltersTheGrid()
    {
        open(800, 1280);
        CategoryProvider::instance().setSelected(1);
        QTRY_COMPARE(shownCount(), 4);
        // The tiles close up: positions 0 to 3 now show products 1, 4, 7 and 10.
        QTRY_COMPARE(nameOn(1), QString("Product 4"));
        QCOMPARE(priceOn(2), QString("$8.0/Units"));

        CategoryProvider::instance().setSelected(0);
        QTRY_COMPARE(shownCount(), kProducts);
    }

    void priceListRepricesTheTiles()
    {
        open(800, 1280);
        QCOMPARE(priceOn(6), QString("$8.0/Units"));
        // Index 1 is the second list, Members.
        CategoryProvider::instance().setSelectedPriceItem(1);
        QTRY_COMPARE(priceOn(6), QString("$6.5/Units"));
        // Product 6 is in none of the lists and keeps its own price.
        QCOMPARE(priceOn(5), QString("$10"));

        // A list without a price for product 7 leaves it at the last price applied, also on a tile
        // made anew when the category changes.
        CategoryProvider::instance().setSelectedPriceItem(2);
        // The wait is on product 5, which Staff does price. Once it shows 9.0 the list has been
        // applied, and product 7 can be checked for staying unchanged.
        QTRY_COMPARE(priceOn(4), QString("$9.0"));
        QCOMPARE(priceOn(6), QString("$6.5/Units"));
        CategoryProvider::instance().setSelected(1);
        QTRY_COMPARE(nameOn(2), QString("Product 7"));
        QCOMPARE(priceOn(2), QString("$6.5/Units"));
    }

    // The cart beside the grid follows its records: a price list chosen, or reapplied by a category
    // tap over a typed price, shows in the line and the total at once.
    void cartFollowsThePriceList()
    {
        open(1280, 800);
        click(find("productTile_6"));
        QTRY_COMPARE(textOf(find("cartLineAmount_0")), QString("8.00$"));
        const QString total = Tr::instance().text("total") + QStringLiteral(":  ");
        // 8.00 with 15 % tax is 9.20.
        QCOMPARE(textOf(find("cartTotal")), total + "9.20");

        CategoryProvider::instance().setSelectedPriceItem(1);
        QTRY_COMPARE(textOf(find("cartLineAmount_0")), QString("6.50$"));
        // 6.50 x 1.15 is 7.475: a half cent, rounded up whatever the double of the product.
        QCOMPARE(CartCountNotifier::instance().getTotalAmount(), 7.48);
        QCOMPARE(textOf(find("cartTotal")), total + "7.48");

        // The keypad is switched to price before the digit, so the 9 replaces the line's price and
        // not its quantity.
        click(find("mode_price"));
        click(find("key_9"));
        QTRY_COMPARE(textOf(find("cartLineAmount_0")), QString("9.00$"));
        // Choosing a category applies the selected list once more, and its 6.5 overrides the typed
        // 9.
        CategoryProvider::instance().setSelected(1);
        QTRY_COMPARE(textOf(find("cartLineAmount_0")), QString("6.50$"));
        QCOMPARE(textOf(find("cartTotal")), total + "7.48");
        auto saved = MyDatabase::db().getCartProducts();
        saved.waitForFinished();
        // The repriced line is also written to the stored cart, so a restart would not bring the
        // typed price back.
        QCOMPARE(saved.result().at(0).unit_price, std::optional<std::string>("6.5"));
    }

    void syncWithoutServerKeepsTheGrid()
    {
        open(800, 1280);
        // The state object is found by its type among the page's children; it has no name to look
        // for.
        auto* state = page->findChild<HomeState*>();
        QVERIFY(state);
        // The spy is set up before the click so that a change signalled during the click is
        // counted.
        QSignalSpy changed(state, &HomeState::changed);
        click(find("syncButton"));
        // The stored rows may already be back before the click returns.
        QTRY_VERIFY_WITH_TIMEOUT(!changed.isEmpty(), 10000);
        // Without a server the sync still ends as Completed, on the stored rows.
        QCOMPARE(state->status(), HomeState::Phase::Completed);
        QCOMPARE(shownCount(), kProducts);
        // result() blocks until the query is done. The failed sync must not have emptied the table
        // either.
        QCOMPARE(MyDatabase::db().getProducts().result().size(), std::size_t(kProducts));
    }

    // Resizing across the tablet size moves the floating buttons with it, both ways.
    void buttonsFollowAResizeAcrossTheTabletBoundary()
    {
        open(1280, 800);
        QQuickItem* sync = find("syncButton");
        // Horizontal centre of the button in window coordinates, worked out afresh on each call
        // because the layout moves it.
        auto centre = [&] { return sync->mapToScene({sync->width() / 2, 0}).x(); };
        QCOMPARE(centre(), 640.0);
        window->resize(800, 1280);
        // In the narrow form the button keeps 16 from the right edge, so its centre lies half its
        // width further in.
        QTRY_COMPARE(centre(), 800.0 - 16 - sync->width() / 2);
        QVERIFY(!find("homeCartPanel")->isVisible());
        window->resize(1280, 800);
        QTRY_COMPARE(centre(), 640.0);
        QVERIFY(find("homeCartPanel")->isVisible());
    }

    // At 1280 x 720 no tile lies under the floating buttons, wherever the grid is scrolled.
    void buttonsCoverNoTile()
    {
        open(1280, 720);
        QQuickItem* grid = find("productGrid");
        // This is the area the grid occupies in the window, not the length of its content, so the
        // check holds at any scroll position.
        const QRectF gridArea = grid->mapRectToScene(QRectF(0, 0, grid->width(), grid->height()));
        for (const char* name : {"syncButton", "searchButton"}) {
            QQuickItem* button = find(name);
            const QRectF area = button->mapRectToScene(QRectF(0, 0, button->width(), button->height()));
            // Rectangles that merely touch do not intersect, so a button may start right at the
            // grid's edge.
            QVERIFY2(!area.intersects(gridArea), name);
            QVERIFY(area.bottom() <= 720);
        }
        QCOMPARE(find("syncButton")->mapToScene({find("syncButton")->width() / 2, 0}).x(), 640.0);
    }

    void layoutByWindow_data()
    {
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("height");
        QTest::addColumn<int>("columns");
        QTest::addColumn<bool>("tablet");
        // The widest window has fewer columns than the 800 one because the cart panel takes part
        // of it: 711 / 3 is 237 for a column, against 800 / 4 = 200 and 400 / 2 = 200.
        QTest::newRow("1280 x 800") << 1280 << 800 << 3 << true;
        QTest::newRow("800 x 1280") << 800 << 1280 << 4 << false;
        QTest::newRow("400 x 800") << 400 << 800 << 2 << false;
    }

    void layoutByWindow()
    {
        QFETCH(int, width);
        QFETCH(int, height);
        QFETCH(int, columns);
        QFETCH(bool, tablet);
        open(width, height);

        QQuickItem* grid = find("productGrid");
        // The tablet grid's width need not be a whole number, so it is rounded before the
        // comparison.
        QCOMPARE(qRound(grid->width()), tablet ? 711 : width);
        QCOMPARE(grid->property("columns").toInt(), columns);
        QQuickItem* first = find("productTile_0");
        QQuickItem* second = find("productTile_1");
        // The columns share the full width of the grid, so neighbouring tiles start exactly one
        // column apart.
        QCOMPARE(second->x() - first->x(), grid->width() / columns);
        // The ratio follows the window's width, not the grid's: 1 - 90 / 800 is 0.8875 and 1 - 90
        // / 400 is 0.775, so tiles get relatively taller as the window narrows.
        QCOMPARE(first->width() / first->height(), 1.0 - 90.0 / width);
        QCOMPARE(find("homeCartPanel")->isVisible(), tablet);
        // Outside the tablet form the cart page is not created at all, while the panel that would
        // hold it exists but is hidden.
        QCOMPARE(find("cartPage") != nullptr, tablet);

        // The buttons stand centred on a tablet, at the end otherwise.
        QQuickItem* sync = find("syncButton");
        const qreal centre = sync->mapToScene({sync->width() / 2, 0}).x();
        if (tablet)
            QCOMPARE(centre, width / 2.0);
        else
            QVERIFY(centre > width - 100);
        // Scene y grows downwards, so the search button stands below the sync button.
        QVERIFY(find("searchButton")->mapToScene({0, 0}).y() > sync->mapToScene({0, 0}).y());
        QVERIFY(!find("downloadProgress")->isVisible());
    }
};

QTEST_MAIN(TestHomeScreen)
#include "test_home_screen.moc"

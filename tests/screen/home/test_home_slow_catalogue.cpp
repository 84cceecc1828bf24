#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickStyle>
#include <QQuickWindow>
#include <QTest>

#include <memory>

#include "../item_tree.h"
#include "my_app.h"
#include "screens/common/background_work.h"
#include "screens/common/pages.h"
#include "screens/login/login_key.h"
#include "session_fixture.h"
#include "state/cart_count_notifier.h"

// The Home tab of a fresh till whose back office answers every catalogue page slowly: the grid grows
// page by page under the cashier's hands, and every tile drawn sells.
class TestHomeSlowCatalogue : public QObject {
    Q_OBJECT

private slots:
    void initTestCase()
    {
        MyApp::registerQmlModules();
        QQuickStyle::setStyle(QStringLiteral("Material"));
    }

    void aDrawnTileSellsWhileLaterPagesArrive()
    {
        demo::DemoOptions options;
        options.productCount = 150;
        SessionFixture fixture(options);
        MySharedPref prefs;
        prefs.setLoginKey(makeLoginKey("demo", "demo"));
        prefs.setIsLoggedIn();
        POSConfig shop;
        shop.id = 1;
        shop.name = "Harbour Street";
        prefs.saveShopNameAndId(shop);
        QVERIFY(
            fixture.server->state()
                .faults
                .set(
                    {{"operation", "getProducts"}, {"mode", "slow"}, {"delay_ms", 400}, {"persistent", true}})
                .empty());
        QTRY_VERIFY(CartCountNotifier::instance().loaded());
        CartCountNotifier::instance().removeList();

        {
            QQmlEngine engine;
            engine.addImportPath(QStringLiteral("qrc:/"));
            QQuickWindow window;
            window.resize(800, 1280);
            QQmlComponent component(&engine, Pages::address(Pages::Home));
            std::unique_ptr<QQuickItem> page(qobject_cast<QQuickItem*>(component.create()));
            QVERIFY2(page, qPrintable(component.errorString()));
            page->setParentItem(window.contentItem());
            window.show();
            QVERIFY(QTest::qWaitForWindowExposed(&window));

            const auto tileName = [&] {
                QQuickItem* tile = findItem(page.get(), QStringLiteral("productTile_0"));
                return tile ? textOf(findItem(tile, QStringLiteral("tileName"))) : QString();
            };
            QTRY_VERIFY_WITH_TIMEOUT(!tileName().isEmpty(), 30000);
            QQuickItem* grid = findItem(page.get(), QStringLiteral("productGrid"));
            const int drawnWith = grid->property("count").toInt();
            // Later pages come while the first tiles stand drawn.
            QTRY_VERIFY_WITH_TIMEOUT(grid->property("count").toInt() > drawnWith, 30000);

            QQuickItem* tile = findItem(page.get(), QStringLiteral("productTile_0"));
            const QPoint centre = tile->mapToScene({tile->width() / 2, tile->height() / 2}).toPoint();
            for (int tap = 0; tap < 5; ++tap)
                QTest::mouseClick(&window, Qt::LeftButton, {}, centre);
            QTRY_COMPARE_WITH_TIMEOUT(CartCountNotifier::instance().count(), 1, 10000);
            QTRY_COMPARE_WITH_TIMEOUT(CartCountNotifier::instance().products().front()->unit_count,
                                      std::int64_t(5), 10000);
            QCOMPARE(textOf(findItem(tile, QStringLiteral("tileName"))),
                     QString::fromStdString(
                         CartCountNotifier::instance().products().front()->display_name.value()));
        }
        CartCountNotifier::instance().removeList();
        BackgroundWork::settle(std::chrono::seconds(10));
        // Pages asked for ahead were dropped with the page; their slow replies come in while the back
        // office still runs, so that none is left on its way when the process ends.
        QTest::qWait(3000);
    }
};

QTEST_MAIN(TestHomeSlowCatalogue)
#include "test_home_slow_catalogue.moc"

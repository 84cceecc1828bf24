/*
 * Drives the search page by keyboard and mouse and reads the outcome from the tiles, the cart
 * notifier and the message bar. One fixture and one scene serve the whole class, so the tests
 * build on each other in the order declared: the first pushes the page, and the "ab" results one
 * test leaves behind are what the next taps or expects to find again. Searches answer later than
 * the key press, so results are awaited with the QTRY macros.
 */
#include <QQuickStyle>
#include <QTest>

#include <memory>

#include "../app_scene.h"
#include "customWidgets/message_bar.h"
#include "search_catalogue.h"
#include "session_fixture.h"
#include "state/cart_count_notifier.h"
#include "storage/database/my_database.h"

// The search page of the real application offscreen, over a prepared catalogue.
class TestSearchScreen : public QObject {
    Q_OBJECT


    std::unique_ptr<SessionFixture> fixture;
    std::unique_ptr<AppScene> scene;

    // Names in tile order, counting up from searchTile_0 until an index is not found. A grid
    // creates tiles only around its visible part, so this suits short result lists.
    QStringList tileNames() const
    {
        QStringList names;
        for (int i = 0; QQuickItem* tile = scene->find(QStringLiteral("searchTile_%1").arg(i)); ++i)
            names << findItem(tile, "tileName")->property("text").toString();
        return names;
    }

    // The keys go to whatever has the focus, so the search field must hold it.
    void clearField()
    {
        QTest::keyClick(scene->window.get(), Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(scene->window.get(), Qt::Key_Backspace);
    }

private slots:
    void initTestCase()
    {
        QQuickStyle::setStyle(QStringLiteral("Material"));
        fixture = std::make_unique<SessionFixture>();
        storeSearchCatalogue(MyDatabase::db());
        storeBulkProducts(MyDatabase::db(), 250);
        scene = std::make_unique<AppScene>();
        QVERIFY(scene->start(fixture->dataDir.path(), 800, 600));
    }

    void cleanupTestCase()
    {
        scene.reset();
        fixture.reset();
    }

    void opensFocusedAndEmpty()
    {
        QVERIFY(scene->push(Pages::Search, "searchPage"));
        QQuickItem* field = scene->find("searchField");
        QTRY_VERIFY(field->hasActiveFocus());
        QCOMPARE(field->property("placeholderText").toString(), QString::fromUtf8("Search…"));
        QVERIFY(scene->shown("noProducts"));
        QCOMPARE(scene->find("noProducts")->property("text").toString(), QString("No products found"));
    }

    void digitsHitBarcodesAndLettersNamesAndReferences()
    {
        scene->type("4006");
        QTRY_COMPARE(tileNames(), (QStringList{"Power Cord", "Baby Food"}));
        QVERIFY(!scene->shown("noProducts"));

        // An empty field lists nothing rather than the whole catalogue. Waiting for that also
        // makes sure the tiles of "4006" are gone.
        clearField();
        QTRY_VERIFY(scene->shown("noProducts"));
        scene->type("ab");
        QTRY_COMPARE(tileNames(), (QStringList{"Table Lamp", "Baby Food"}));
    }

    void aTapAddsACartLine()
    {
        MessageBar::instance().hide();
        const int before = CartCountNotifier::instance().count();
        // Tile 1 of the "ab" results left by the test before is Baby Food, product 4.
        scene->click("searchTile_1");
        QTRY_COMPARE(CartCountNotifier::instance().count(), before + 1);
        QCOMPARE(CartCountNotifier::instance().products().back()->id, 4);
        QCOMPARE(MessageBar::instance().text(), QString("Added to cart"));
        QCOMPARE(MessageBar::instance().kind(), MessageBar::Kind::Info);
    }

    // Enter on a whole barcode adds its product; on a part of one it only searches.
    void enterOnAWholeBarcodeAddsIt()
    {
        const int before = CartCountNotifier::instance().count();
        clearField();
        // "5400" is only the start of a barcode. The field keeps it after Enter, so typing "600"
        // below completes 5400600, the code of product 2. That code also holds 4006 in its middle,
        // which is why Power Cord turned up in the earlier barcode search.
        scene->type("5400");
        QTest::keyClick(scene->window.get(), Qt::Key_Return);
        QTRY_COMPARE(tileNames(), (QStringList{"Power Cord"}));
        QCOMPARE(CartCountNotifier::instance().count(), before);

        // The store answers in the order asked: once the whole code's product is in, a product the
        // first Enter had added would be in as well.
        scene->type("600");
        QTest::keyClick(scene->window.get(), Qt::Key_Return);
        QTRY_COMPARE(CartCountNotifier::instance().count(), before + 1);
        QCOMPARE(CartCountNotifier::instance().products().back()->id, 2);
        QCOMPARE(CartCountNotifier::instance().count(), before + 1);
        // Puts back the results the reopening test expects.
        clearField();
        scene->type("ab");
        QTRY_COMPARE(tileNames(), (QStringList{"Table Lamp", "Baby Food"}));
    }

    void reopeningShowsThePreviousResultsWithAnEmptyField()
    {
        scene->click("searchBack");
        QVERIFY(AppScene::waitForPage("loginPage"));
        QVERIFY(scene->push(Pages::Search, "searchPage"));
        QCOMPARE(scene->find("searchField")->property("text").toString(), QString());
        QTRY_COMPARE(tileNames(), (QStringList{"Table Lamp", "Baby Food"}));
    }

    void scrollingDownReadsTheMatchesPageByPage()
    {
        clearField();
        scene->type("Bulk");
        QQuickItem* grid = scene->find("searchGrid");
        QTRY_VERIFY(grid->property("count").toInt() >= 100);
        QVERIFY(grid->property("count").toInt() < 250);
        // Each try scrolls to the current end, which asks for the next page and moves the end
        // further down, so the scroll has to be repeated until all 250 are in.
        QTRY_VERIFY([&] {
            QMetaObject::invokeMethod(grid, "positionViewAtEnd");
            return grid->property("count").toInt() == 250;
        }());
        QTRY_VERIFY(scene->find("searchTile_249"));
    }
};

QTEST_MAIN(TestSearchScreen)
#include "test_search_screen.moc"

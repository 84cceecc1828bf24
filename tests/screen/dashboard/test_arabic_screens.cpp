/*
 * Runs the application in one scene with its language set to Arabic and checks where the
 * dashboard's items stand and how their texts are aligned. initTestCase stores the language, six
 * products and their category before the scene starts, then puts one line in the cart and replaces
 * the first page by the dashboard. The test slots just read that scene, so they share it and do
 * not depend on their order.
 */
#include <QGuiApplication>
#include <QQuickItem>
#include <QQuickStyle>
#include <QRegularExpression>
#include <QTest>

#include <memory>

#include "../app_scene.h"
#include "customWidgets/message_bar.h"
#include "customWidgets/navigator.h"
#include "customWidgets/tr.h"
#include "sample_product.h"
#include "screens/common/pages.h"
#include "screens/login/login_key.h"
#include "session_fixture.h"
#include "state/cart_count_notifier.h"
#include "state/category_provider.h"
#include "storage/database/my_database.h"

// The dashboard with the cart beside the grid, in Arabic as the settings force it: mirrored, texts
// starting at the right, amounts and the keypad's digits as in any language.
class TestArabicScreens : public QObject {
    Q_OBJECT

    std::unique_ptr<SessionFixture> fixture;
    std::unique_ptr<AppScene> scene;

    QQuickItem* find(const char* name) const { return scene->find(QString::fromLatin1(name)); }

    // Maps the item's own rectangle to scene coordinates, so that items under different parents
    // can be compared. A missing or hidden item ends the run through qFatal, as its position would
    // mean nothing.
    QRectF sceneRect(const char* name) const
    {
        QQuickItem* item = find(name);
        if (!item || !item->isVisible())
            qFatal("%s is not shown", name);
        return item->mapRectToScene(QRectF(0, 0, item->width(), item->height()));
    }

    // The effective alignment has mirroring applied; horizontalAlignment would give the value as
    // set, whatever the layout direction.
    static int alignment(QQuickItem* item) { return item->property("effectiveHorizontalAlignment").toInt(); }

private slots:
    void initTestCase()
    {
        QQuickStyle::setStyle(QStringLiteral("Material"));
        fixture = std::make_unique<SessionFixture>();
        // Changes the language in a copy of the current settings, so the other settings keep their
        // values. This comes before the scene starts.
        AppSettings settings = AppSettings::current();
        settings.language = QStringLiteral("ar");
        AppSettings::setCurrent(settings);
        std::vector<Product> products;
        for (std::int64_t id = 1; id <= 6; ++id) {
            products.push_back(sampleProduct(id));
            // The id given to the category below, so the six products belong to it.
            products.back().pos_categ_id = 3;
        }
        MyDatabase::db().insertProducts(products).waitForFinished();
        Category drinks;
        drinks.id = 3;
        drinks.name = "مشروبات";
        std::vector<Category> categories{drinks};
        MyDatabase::db().insertCategories(categories).waitForFinished();

        MySharedPref prefs;
        prefs.setLoginKey(makeLoginKey("demo", "demo"));
        prefs.setIsLoggedIn();
        prefs.setConfigId(1);
        scene = std::make_unique<AppScene>();
        QVERIFY(scene->start(fixture->dataDir.path(), 1280, 720, "shopSelectionPage"));
        CartCountNotifier& cart = CartCountNotifier::instance();
        // The cart is emptied after it has loaded, so that the line added next is the single one,
        // cartLine_0.
        QTRY_VERIFY(cart.loaded());
        cart.removeList();
        auto line = std::make_shared<Product>(sampleProduct(1));
        line->unit_count = 2;
        cart.addToCart(line, true);
        MessageBar::instance().hide();
        QVERIFY(Navigator::instance().replace(Pages::Dashboard));
        QVERIFY(AppScene::waitForPage("dashboardPage"));
        // Delegates may not exist yet when the page is reported, so find is tested for null on
        // each try before visibility is asked.
        QTRY_VERIFY(find("productTile_1") && find("productTile_1")->isVisible());
        QTRY_VERIFY(find("cartLine_0") && find("cartLine_0")->isVisible());
    }

    void cleanupTestCase()
    {
        // The scene works in the fixture's data directory and so goes first.
        scene.reset();
        fixture.reset();
    }

    void theApplicationRunsRightToLeftInArabic()
    {
        QCOMPARE(QGuiApplication::layoutDirection(), Qt::RightToLeft);
        QCOMPARE(Tr::instance().locale(), QStringLiteral("ar"));
        QCOMPARE(textOf(find("paymentButton")).contains(QStringLiteral("الدفع")), true);
    }

    // The cart stands at the left of the window and the grid at its right, filled from the right.
    void theCartIsBesideTheGridOnTheLeft()
    {
        const QRectF cart = sceneRect("homeCartPanel");
        const QRectF grid = sceneRect("productGrid");
        QCOMPARE(cart.left(), 0.0);
        // Half a unit of tolerance absorbs fractional positions where the two meet.
        QVERIFY2(grid.left() >= cart.right() - 0.5, qPrintable(QStringLiteral("grid at %1, cart ends at %2")
                                                                   .arg(grid.left())
                                                                   .arg(cart.right())));
        QCOMPARE(grid.right(), 1280.0);
        QVERIFY(sceneRect("productTile_0").left() > sceneRect("productTile_1").left());
    }

    // 1 2 3 from left to right and 4 under 1, with the mode keys and the customer and payment buttons
    // on swapped sides.
    void theKeypadDigitsKeepTheirOrder()
    {
        const QRectF one = sceneRect("key_1"), two = sceneRect("key_2"), three = sceneRect("key_3");
        QVERIFY(one.left() < two.left() && two.left() < three.left());
        QCOMPARE(sceneRect("key_4").left(), one.left());
        QVERIFY(sceneRect("key_4").top() > one.top());
        // 0 shares the column of 2 and the point that of 3, so these keys are not mirrored either.
        QCOMPARE(sceneRect("key_0").left(), two.left());
        QCOMPARE(sceneRect("key_point").left(), three.left());
        QVERIFY(sceneRect("mode_qty").right() <= one.left() + 0.5);
        QVERIFY(sceneRect("paymentButton").left() >= three.right() - 0.5);
    }

    // Names start at the right; the amount column moves to the left and reads as in English.
    void textsStartAtTheRightAndAmountsStayLeftToRight()
    {
        QCOMPARE(alignment(find("cartLineName_0")), int(Qt::AlignRight));
        QCOMPARE(alignment(find("cartLineAmount_0")), int(Qt::AlignLeft));
        // \d matches ASCII digits here, as Unicode properties are not switched on: "12.50" passes,
        // the same amount in Arabic-Indic digits fails.
        QVERIFY2(textOf(find("cartLineAmount_0")).contains(QRegularExpression(R"(\d+\.\d\d)")),
                 qPrintable(textOf(find("cartLineAmount_0"))));
        QVERIFY(sceneRect("cartLineAmount_0").left() < sceneRect("cartLineQuantity_0").left());
    }
};

// The class has Q_OBJECT in a .cpp file, so its moc output must be included below.
QTEST_MAIN(TestArabicScreens)
#include "test_arabic_screens.moc"

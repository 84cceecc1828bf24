/*
 * Runs the customer selection, add and edit pages in the application and checks what the cart, the
 * store and the server's recorder hold afterwards. openSelection() fills the store, puts a known
 * customer in the cart and pushes the selection with a callback that writes its result back to the
 * cart; the tests then act by clicks and typed text. Store, cart and message bar are singletons
 * that outlive each scene. The order of the tests therefore matters: the empty-store test comes
 * first, and those expecting exactly three rows come before the ones that add customers.
 */
#include <QFont>
#include <QQuickItem>
#include <QQuickStyle>
#include <QTest>

#include <algorithm>
#include <memory>

#include "../app_scene.h"
#include "customWidgets/message_bar.h"
#include "customWidgets/navigator.h"
#include "customWidgets/tr.h"
#include "screens/common/pages.h"
#include "screens/login/login_key.h"
#include "session_fixture.h"
#include "state/cart_count_notifier.h"
#include "state/customer_text.h"
#include "storage/database/my_database.h"

#include "sample_customers.h"
#include "store_round_trip.h"

namespace {

Customer customer(std::int64_t id, const char* name, const char* phone, const char* street)
{
    return sampleCustomer(id, name, phone, street);
}

} // namespace

// The customer selection and the new-customer page over the running application, opened the way the
// cart page opens them: whatever the selection hands back becomes the cart's customer.
class TestCustomerScreen : public QObject {
    Q_OBJECT

    std::unique_ptr<SessionFixture> fixture;
    // Declared after the fixture, whose data folder it runs on, so that it is also destroyed
    // before it.
    std::unique_ptr<AppScene> scene;

    // The store is the application's own, kept for the whole run: rows of earlier tests stay.
    void openSelection(std::vector<Customer> customers, int width = 600, int height = 900)
    {
        scene = std::make_unique<AppScene>();
        // No login flag is set in init(), so the application starts on the login page. The
        // selection is pushed over it, and the tests take the return of "loginPage" as the sign
        // that the selection has closed.
        QVERIFY(scene->start(fixture->dataDir.path(), width, height, "loginPage"));
        // Waits for the write to end, so that the page's first read already finds these rows.
        MyDatabase::db().insertCustomers(customers).waitForFinished();
        CartCountNotifier& cart = CartCountNotifier::instance();
        // This customer is in the cart but not in the store. A test that later finds the cart
        // empty, or with another id, thereby knows that the callback has run.
        cart.setCustomer(customer(900, "Someone Earlier", "1", "1"));
        MessageBar::instance().hide();
        // The callback runs when the page hands back its result. An empty result is read as no
        // customer and so clears the cart.
        Navigator::instance().push(Pages::CustomerSelection, {}, [](const QVariant& result) {
            CartCountNotifier::instance().setCustomer(customertext::read(result));
        });
        QVERIFY(AppScene::waitForPage("customerSelectionPage"));
    }

    static void threeCustomers(std::vector<Customer>& list)
    {
        // Row n shows id n + 1. The texts are chosen for the searches: "Al" fits only Alan Turing,
        // and "555010" fits the first two phones but not 5550199. Inserting the same ids again in
        // a later test adds no rows, so the count stays at three.
        list = {customer(1, "Ada Lovelace", "5550101", "1 Byron Row"),
                customer(2, "Alan Turing", "5550102", "2 Bletchley Park"),
                customer(3, "Grace Hopper", "5550199", "3 Navy Yard")};
    }

    // Counts the rows the list has read so far, which can be fewer than the store holds.
    int rows() const { return scene->find("customerList")->property("count").toInt(); }
    bool rowSelected(int row) const
    {
        return scene->find(QStringLiteral("customerRow_%1").arg(row))->property("selected").toBool();
    }

    void typeInto(const QString& field, const QString& text)
    {
        QQuickItem* item = scene->find(field);
        QVERIFY2(item && item->isVisible(), qPrintable(field));
        // Focus is given directly instead of by a click, so it does not matter where on the form
        // the field lies. Nothing here clears the text already in it.
        item->forceActiveFocus();
        scene->type(text);
    }

private slots:
    void initTestCase() { QQuickStyle::setStyle(QStringLiteral("Material")); }
    void init()
    {
        fixture = std::make_unique<SessionFixture>();
        MySharedPref().setLoginKey(makeLoginKey(QStringLiteral("demo"), QStringLiteral("demo")));
    }
    void cleanup()
    {
        // The scene goes before the server and data folder it works with.
        scene.reset();
        fixture.reset();
        // The cart outlives the scene, so a customer left in it would reach the next test.
        CartCountNotifier::instance().setCustomer(std::nullopt);
    }

    // First of all, while the store is still empty.
    void emptyStoreAndSearchWithoutMatch()
    {
        openSelection({});
        QTRY_VERIFY(scene->shown("noCustomerFound"));
        QCOMPARE(textOf(scene->find("noCustomerFound")), Tr::instance().text("noCustomerFound"));
        QVERIFY(!scene->shown("customerList"));

        std::vector<Customer> list;
        threeCustomers(list);
        // The rows arrive while the page is already open on an empty list, so the search below has
        // to read the store again to find them.
        MyDatabase::db().insertCustomers(list).waitForFinished();
        scene->click("customerSearchButton");
        QTRY_VERIFY(scene->shown("customerSearchField"));
        // The search field takes the title's place in the bar; the two are not shown together.
        QVERIFY(!scene->shown("customerTitle"));
        typeInto("customerSearchField", "Ada");
        QTRY_VERIFY(scene->shown("customerList"));
        QTRY_COMPARE(rows(), 1);
        typeInto("customerSearchField", "zz");
        QTRY_VERIFY(scene->shown("noCustomerFound"));
    }

    // Tapping the selected row again clears it; "done" then hands back nothing.
    void tapTwiceThenDoneLeavesNoCustomer()
    {
        std::vector<Customer> list;
        threeCustomers(list);
        openSelection(list);
        // The list is read asynchronously, so the rows have to be there before one is clicked.
        QTRY_COMPARE(rows(), 3);
        scene->click("customerRow_1");
        QTRY_VERIFY(rowSelected(1));
        QVERIFY(!rowSelected(0));
        scene->click("customerRow_1");
        QTRY_VERIFY(!rowSelected(1));
        scene->click("customerDoneButton");
        QVERIFY(AppScene::waitForPage("loginPage"));
        // The cart held customer 900 when the page opened, so being empty now means the empty
        // result was really passed on.
        QVERIFY(!CartCountNotifier::instance().hasCustomer());
    }

    void doneHandsBackTheSelectedCustomer()
    {
        std::vector<Customer> list;
        threeCustomers(list);
        openSelection(list);
        QTRY_COMPARE(rows(), 3);
        scene->click("customerRow_2");
        QTRY_VERIFY(rowSelected(2));
        scene->click("customerDoneButton");
        QVERIFY(AppScene::waitForPage("loginPage"));
        // Row 2 is the third customer, id 3, and has replaced the 900 set at opening.
        QCOMPARE(CartCountNotifier::instance().customer()->id, std::optional<std::int64_t>(3));
    }

    // Deleting the typed letters shows everyone again; closing the search keeps the last result.
    void searchTypingDeletingAndClosing()
    {
        std::vector<Customer> list;
        threeCustomers(list);
        openSelection(list);
        QTRY_COMPARE(rows(), 3);
        scene->click("customerSearchButton");
        QTRY_VERIFY(scene->shown("customerSearchField"));
        typeInto("customerSearchField", "Al");
        QTRY_COMPARE(rows(), 1);
        // One backspace for each of the two letters typed, which leaves the field empty and the
        // list unfiltered.
        QTest::keyClick(scene->window.get(), Qt::Key_Backspace);
        QTest::keyClick(scene->window.get(), Qt::Key_Backspace);
        QTRY_COMPARE(rows(), 3);

        typeInto("customerSearchField", "555010");
        QTRY_COMPARE(rows(), 2);
        scene->click("customerSearchButton");
        QTRY_VERIFY(scene->shown("customerTitle"));
        QVERIFY(!scene->shown("customerSearchField"));
        // A read that closing the search started would be back before this one.
        QVERIFY(storeRoundTrip(MyDatabase::db()));
        // Two rows, not three: closing the search did not read the whole list again. The round
        // trip above makes this certain, as a late read could otherwise still change the count.
        QCOMPARE(rows(), 2);
    }

    // Whatever goes wrong with a new customer or a change at the back office, the page stays with what
    // was typed, says why, and the stored customers are as they were.
    void formFailureKeepsThePage_data()
    {
        QTest::addColumn<QString>("operation");
        QTest::addColumn<QString>("mode");
        QTest::addColumn<QString>("message");
        const QString general = QStringLiteral("An error occurred. Please try again.");
        // Two operations with four failures each make eight rows. Only "refused" carries the
        // server's own words; the other three end in the same general message.
        for (const char* operation : {"createCustomer", "editCustomer"}) {
            QTest::addRow("%s refused", operation)
                << operation << "refused" << "The back office refused the request (demo fault).";
            QTest::addRow("%s status 500", operation) << operation << "status500" << general;
            QTest::addRow("%s not JSON", operation) << operation << "html" << general;
            QTest::addRow("%s dropped", operation) << operation << "drop" << general;
        }
    }

    void formFailureKeepsThePage()
    {
        QFETCH(QString, operation);
        QFETCH(QString, mode);
        QFETCH(QString, message);
        const bool creating = operation == "createCustomer";
        std::vector<Customer> list;
        threeCustomers(list);
        openSelection(list);
        QTRY_COMPARE(rows(), 3);
        // Taken before the form opens, to compare with the count after the failure. result()
        // blocks until the read is done.
        const std::size_t storedBefore = MyDatabase::db().getCustomers().result().size();
        if (creating) {
            // A new customer needs these fields filled, or the page would stop at its own check
            // and never reach the failing request. An existing customer brings them along from the
            // store.
            scene->click("addCustomerButton");
            QVERIFY(AppScene::waitForPage("addCustomerPage"));
            typeInto("customerField_promptName", "Katherine Johnson");
            typeInto("customerField_promptPhone", "5550130");
            typeInto("customerField_promptStreet", "4 Langley Road");
        } else {
            scene->click("customerEdit_1");
            QVERIFY(AppScene::waitForPage("editCustomerPage"));
            // Waits until the stored values are in the form before anything is typed into it.
            QTRY_COMPARE(textOf(scene->find("customerField_promptName")), QString("Alan Turing"));
        }
        // The e-mail is the one change to follow: it must still be in the form after the failure,
        // but not in the stored row.
        typeInto("customerField_promptEmail", "alan@example.com");
        // The fault has to be in place before the save sends its request.
        fixture->fail(operation.toLatin1().constData(), mode.toLatin1().constData());
        scene->click("customerSaveButton");
        // Allows 20 seconds instead of the usual five, as a failed request may take longer to be
        // reported.
        QTRY_COMPARE_WITH_TIMEOUT(MessageBar::instance().text(), message, 20000);
        QCOMPARE(MessageBar::instance().kind(), MessageBar::Kind::Error);
        QTRY_VERIFY(scene->shown("customerSaveButton"));
        QCOMPARE(currentPageName(), QString(creating ? "addCustomerPage" : "editCustomerPage"));
        QCOMPARE(textOf(scene->find("customerField_promptEmail")), QString("alan@example.com"));
        const std::vector<Customer> stored = MyDatabase::db().getCustomers().result();
        QCOMPARE(stored.size(), storedBefore);
        // Id 2 is the customer being edited. An e-mail in this row would mean the change was
        // stored although the back office had not accepted it. When creating, the row must be just
        // as untouched.
        const auto row = std::find_if(stored.begin(), stored.end(), [](const Customer& c) { return c.id == 2; });
        QVERIFY(row != stored.end());
        QCOMPARE(row->email, std::nullopt);
        QVERIFY(fixture->server->state().recorder.customers().empty());
    }

    // The edit page starts with the stored values; going back from it changes nothing.
    void backFromTheEditPageChangesNothing()
    {
        std::vector<Customer> list;
        threeCustomers(list);
        openSelection(list);
        QTRY_COMPARE(rows(), 3);
        scene->click("customerEdit_1");
        QVERIFY(AppScene::waitForPage("editCustomerPage"));
        QTRY_COMPARE(textOf(scene->find("customerField_promptName")), QString("Alan Turing"));
        QCOMPARE(textOf(scene->find("customerField_promptStreet")), QString("2 Bletchley Park"));
        QCOMPARE(textOf(scene->find("customerField_promptPhone")), QString("5550102"));
        scene->click("customerFormBackButton");
        QVERIFY(AppScene::waitForPage("customerSelectionPage"));
        QCOMPARE(rows(), 3);
        // The edit control was that of row 1, and this row is the selected one on return.
        QVERIFY(rowSelected(1));
        QCOMPARE(textOf(scene->find("customerName_1")), QString("Alan Turing"));
        QVERIFY(fixture->server->state().recorder.customers().empty());
    }

    void backActionClearsTheCartsCustomer()
    {
        std::vector<Customer> list;
        threeCustomers(list);
        openSelection(list);
        // Makes sure there is a customer to lose, so that the last check proves something.
        QVERIFY(CartCountNotifier::instance().hasCustomer());
        // A row is selected first to show that going back hands over neither this selection nor
        // the earlier customer.
        scene->click("customerRow_0");
        scene->click("customerBackButton");
        QVERIFY(AppScene::waitForPage("loginPage"));
        QVERIFY(!CartCountNotifier::instance().hasCustomer());
    }

    // A customer made with the add button becomes the cart's customer at once, and is stored.
    void newCustomerBecomesTheCartsCustomer()
    {
        // Inserts nothing, but rows of earlier tests may be listed. Only the add button is needed
        // here.
        openSelection({});
        scene->click("addCustomerButton");
        QVERIFY(AppScene::waitForPage("addCustomerPage"));
        typeInto("customerField_promptName", "Katherine Johnson");
        typeInto("customerField_promptEmail", "kj");
        scene->click("customerSaveButton");
        // The first save stops at the missing phone and leaves the form open to be completed. The
        // text "kj" is no obstacle: the second save goes through with it unchanged.
        QTRY_COMPARE(MessageBar::instance().text(), Tr::instance().text("pleaseEnterPhone"));
        typeInto("customerField_promptPhone", "5550130");
        typeInto("customerField_promptStreet", "4 Langley Road");
        scene->click("customerSaveButton");
        // Saving closes the form and the selection together, without a tap on "done".
        QVERIFY(AppScene::waitForPage("loginPage"));

        const auto recorded = fixture->server->state().recorder.customers();
        // One record for two taps on save: the attempt without a phone sent nothing.
        QCOMPARE(recorded.size(), std::size_t(1));
        QVERIFY(recorded[0]["body"]["street"] == demo::Json("4 Langley Road"));
        // The id comes from the server's record, and the cart and the stored row must both carry
        // that same id.
        const std::int64_t id = recorded[0]["partner_id"].get<std::int64_t>();
        const auto chosen = CartCountNotifier::instance().customer();
        QVERIFY(chosen);
        QCOMPARE(chosen->id, std::optional<std::int64_t>(id));
        QCOMPARE(chosen->name, std::optional<std::string>("Katherine Johnson"));
        auto stored = MyDatabase::db().getCustomers();
        stored.waitForFinished();
        const std::vector<Customer> all = stored.result();
        const auto row = std::find_if(all.begin(), all.end(), [id](const Customer& c) { return c.id == id; });
        QVERIFY(row != all.end());
        QCOMPARE(row->name, std::optional<std::string>("Katherine Johnson"));
        QCOMPARE(row->sync_status, std::optional<std::string>("synced"));
    }

    // The country drop-down opens with a tap; the country tapped is the one sent.
    void countryChosenWithTheMouse()
    {
        openSelection({});
        scene->click("addCustomerButton");
        QVERIFY(AppScene::waitForPage("addCustomerPage"));
        typeInto("customerField_promptName", "Mary Jackson");
        typeInto("customerField_promptEmail", "mj@example.com");
        typeInto("customerField_promptPhone", "5550140");
        typeInto("customerField_promptStreet", "5 Hampton Road");
        QQuickItem* country = scene->find("customerCountry");
        QTRY_VERIFY(country && country->isVisible());
        scene->click(country);
        // The drop-down's list is reached through the combo box's properties, not by a name in the
        // scene. The cast gives null if the content is no item, hence the check that follows.
        auto* list = country->property("popup").value<QObject*>()->property("contentItem").value<QQuickItem*>();
        QVERIFY(list);
        QTRY_VERIFY(list->isVisible());
        QQuickItem* france = nullptr;
        // itemAtIndex gives null until the row has been created, so the call is repeated until it
        // returns one. Index 3 is France, as the displayed text confirms below.
        QTRY_VERIFY(QMetaObject::invokeMethod(list, "itemAtIndex", Q_RETURN_ARG(QQuickItem*, france), Q_ARG(int, 3))
                    && france);
        scene->click(france);
        QTRY_COMPARE(country->property("displayText").toString(), QString("France"));
        scene->click("customerSaveButton");
        QVERIFY(AppScene::waitForPage("loginPage"));
        const auto recorded = fixture->server->state().recorder.customers();
        QCOMPARE(recorded.size(), std::size_t(1));
        // The request carries the country's id as a number, not its name or its row in the list.
        QCOMPARE(recorded[0]["body"]["country_id"].dump(), std::string("76"));
    }

    // A tablet row is one line; elsewhere a row has three lines and an edit control below them.
    // A long list is read as it is scrolled, until every stored customer is in it.
    void scrollingReadsTheNextRows()
    {
        std::vector<Customer> many;
        // 150 rows with ids 1000 to 1149, apart from the ids the other tests insert, and more than
        // the list reads at first.
        for (int id = 1000; id < 1150; ++id)
            many.push_back(customer(id, "Scrolled Customer", "5550000", "1 Long Row"));
        openSelection(many);
        // Asked of the store instead of assumed to be 150, because rows of earlier tests are
        // counted too.
        const int stored = static_cast<int>(MyDatabase::db().getCustomers().result().size());
        QTRY_VERIFY(rows() > 0);
        // Without this the test would also pass on a list that reads everything at once.
        QVERIFY(rows() < stored);
        QQuickItem* list = scene->find("customerList");
        // Each jump to the end makes the list read further rows, and the short wait lets the event
        // loop deliver them. The loop ends as soon as all are there; 20 rounds keep a stuck list
        // from running forever.
        for (int attempt = 0; attempt < 20 && rows() < stored; ++attempt) {
            QMetaObject::invokeMethod(list, "positionViewAtEnd");
            QTest::qWait(50);
        }
        // Equality also fails on too many rows, such as a part read twice.
        QCOMPARE(rows(), stored);
    }

    void tabletRowIsOneLine()
    {
        std::vector<Customer> list;
        threeCustomers(list);
        openSelection(list, 1000, 700);
        // At least three, not exactly three: earlier tests have added customers to the store.
        QTRY_VERIFY(rows() >= 3);
        // Measured before the window changes, as the yardstick for the narrow row's height.
        const double tabletHeight = scene->find("customerRow_0")->height();
        QVERIFY(!scene->find("customerName_0")->property("font").value<QFont>().bold());
        // The open window is resized, so the same page has to change its layout in place. The bold
        // name is the sign that it has.
        scene->window->resize(600, 900);
        QTRY_VERIFY(scene->find("customerName_0")->property("font").value<QFont>().bold());
        QVERIFY(scene->find("customerRow_0")->height() > 2 * tabletHeight);
    }

    // At 1280 x 720 the form tells that it scrolls down to its button; the country chooser opens
    // with the mouse as a full menu, and a tapped row is the chosen country.
    void countryChooserOpensWithTheMouse()
    {
        openSelection({}, 1280, 720);
        // Title, back arrow and "done" are light on the title bar, here and on the form.
        QVERIFY(currentHeader());
        // Compared with an empty list instead of testing for emptiness, so that a failure prints
        // the texts found.
        QCOMPARE(darkTextsIn(currentHeader()), QStringList());
        scene->click("addCustomerButton");
        QVERIFY(AppScene::waitForPage("addCustomerPage"));
        QCOMPARE(darkTextsIn(currentHeader()), QStringList());
        QQuickItem* flick = scene->find("customerFormFlick");
        // The content must be taller than its view at this height, otherwise there would be
        // nothing to scroll.
        QVERIFY(flick->property("contentHeight").toDouble() > flick->height());
        QVERIFY(scene->shown("customerFormScrollBar"));

        QQuickItem* combo = scene->find("customerCountry");
        QTRY_VERIFY(combo->isVisible() && combo->property("count").toInt() > 3);
        // Content height minus view height is the furthest offset: 1000 in a view of 600 would
        // give 400. It brings the end of the form into view.
        flick->setProperty("contentY", flick->property("contentHeight").toDouble() - flick->height());
        // Mapped to the scene, the button's top edge must lie above 720, the bottom of the window.
        QTRY_VERIFY(scene->find("customerSaveButton")->mapToScene({0, 0}).y() < 720);
        scene->click(combo);
        auto* popup = combo->property("popup").value<QObject*>();
        QTRY_VERIFY(popup->property("opened").toBool());
        auto* list = popup->property("contentItem").value<QQuickItem*>();
        // Taller than three rows of 40, so the menu is not squeezed into a strip.
        QVERIFY(list->height() > 3 * 40);
        QQuickItem* third = nullptr;
        // Waits until the row at index 2 exists and has a usable height, since a click on a row
        // not yet laid out would miss it.
        QTRY_VERIFY(
            QMetaObject::invokeMethod(list, "itemAtIndex", Q_RETURN_ARG(QQuickItem*, third), Q_ARG(int, 2)) &&
            third && third->height() > 30);
        scene->click(third);
        QTRY_VERIFY(!popup->property("visible").toBool());
        QCOMPARE(combo->property("currentIndex").toInt(), 2);
    }
};

// The test class is defined in this .cpp, so its moc output is included after it.
QTEST_MAIN(TestCustomerScreen)
#include "test_customer_screen.moc"

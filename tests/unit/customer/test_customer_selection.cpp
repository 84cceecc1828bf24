/*
 * Drives a CustomerSelection over a database file holding three customers and checks the list
 * shown, the selected index, the result handed back and the rows stored. Loading and searching are
 * asynchronous: a test asks, lets settle wait for the block's published signal, and then compares.
 * Records from the forms arrive as QVariants made by customertext, and their effect on the list is
 * checked at once, while stored reads the table again to see what was really kept.
 */
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <memory>
#include <utility>
#include <vector>

#include <sqlite3.h>

#include "customWidgets/message_bar.h"
#include "screens/customer/customer_selection.h"
#include "state/customer_text.h"
#include "storage/database/my_database.h"

#include "sample_customers.h"
#include "store_round_trip.h"

namespace {

Customer customer(std::int64_t id, const char* name, const char* phone, const char* street)
{
    return sampleCustomer(id, name, phone, street);
}

// A customer without an id is listed as 0, which no sample customer uses.
std::vector<std::int64_t> idsOf(const std::vector<Customer>& customers)
{
    std::vector<std::int64_t> ids;
    for (const Customer& c : customers)
        ids.push_back(c.id.value_or(0));
    return ids;
}

// Gives nullopt both for a result that holds no customer and for a customer without an id. Tests
// that expect no result therefore check isValid on the QVariant itself.
std::optional<std::int64_t> idOf(const QVariant& result)
{
    const std::optional<Customer> chosen = customertext::read(result);
    return chosen ? chosen->id : std::nullopt;
}

using Ids = std::vector<std::int64_t>;

} // namespace

// The selection page's state over a real database file: the list follows the search, the selection
// is an index into the list shown, and the forms' records land in the list and the store.
class TestCustomerSelection : public QObject {
    Q_OBJECT

    std::unique_ptr<QTemporaryDir> folder;
    // The page works on this database and the database on the folder. Declared in this order, they
    // are destroyed in reverse, page first, just as cleanup does it.
    std::unique_ptr<MyDatabase> database;
    std::unique_ptr<CustomerSelection> page;

    // Waits for the list the last search asked for: only the newest search publishes.
    void settle()
    {
        // The spy starts listening here, so settle has to follow the search directly. If the event
        // loop ran in between, the signal could pass unseen and the wait would time out.
        QSignalSpy published(page->block(), &CustomerBlock::published);
        QVERIFY(published.wait());
    }

    void openPage()
    {
        page = std::make_unique<CustomerSelection>(*database, nullptr);
        // Making the page already starts the first load; completed tells a list still on its way
        // from one that has arrived.
        QVERIFY(!page->block()->completed());
        settle();
        QVERIFY(page->block()->completed());
    }

    Ids shown() const { return idsOf(page->block()->customers()); }

    // Reads the table and not the page's list, so a change that reached only the screen is
    // noticed. The page's own writes are not waited for: the checks count on the store carrying
    // them out before this read.
    std::vector<Customer> stored() const
    {
        auto read = database->getCustomers();
        read.waitForFinished();
        return read.result();
    }

private slots:
    void init()
    {
        folder = std::make_unique<QTemporaryDir>();
        database = std::make_unique<MyDatabase>(folder->path());
        // Two phone numbers share the beginning 555-010 and the third is 555-0199, so one more
        // digit typed narrows the list from three rows to two.
        std::vector<Customer> customers{customer(1, "Ada Lovelace", "555-0101", "1 Byron Row"),
                                        customer(2, "Alan Turing", "555-0102", "2 Bletchley Park"),
                                        customer(3, "Grace Hopper", "555-0199", "3 Navy Yard")};
        // Not waited for; the tests count on this write being done before the read that the page
        // asks for.
        database->insertCustomers(customers);
    }

    void cleanup()
    {
        page.reset();
        database.reset();
        folder.reset();
    }

    void emptyStoreCompletesWithNoRows()
    {
        QTemporaryDir other;
        MyDatabase empty(other.path());
        CustomerSelection selection(empty, nullptr);
        QSignalSpy published(selection.block(), &CustomerBlock::published);
        // An empty store still publishes. Without that signal the page could not tell "no
        // customers" from "still loading".
        QVERIFY(published.wait());
        QVERIFY(selection.block()->completed());
        QCOMPARE(selection.block()->count(), 0);
        QVERIFY(!selection.doneResult().isValid());
    }

    void tappingSelectsAndTappingAgainClears()
    {
        openPage();
        QCOMPARE(page->selectedIndex(), -1);
        QVERIFY(!page->doneResult().isValid());
        // Rows count from 0, so row 1 is the customer with id 2.
        page->tapRow(1);
        QCOMPARE(page->selectedIndex(), 1);
        QCOMPARE(idOf(page->doneResult()), std::optional<std::int64_t>(2));
        page->tapRow(2);
        QCOMPARE(idOf(page->doneResult()), std::optional<std::int64_t>(3));
        page->tapRow(2);
        QCOMPARE(page->selectedIndex(), -1);
        QVERIFY(!page->doneResult().isValid());
    }

    // The arrow keys: from no selection the first row, then one row at a time, stopping at either end.
    void arrowsMoveTheSelectionWithinTheList()
    {
        openPage();
        // Pairs of a step and the index expected after it, each going on from the one before. The
        // first step is upward from no selection and still lands on row 0. The repeated 2 and the
        // repeated 0 are the stops at the ends.
        for (const auto& [step, expected] : std::vector<std::pair<int, int>>{
                 {-1, 0}, {1, 1}, {1, 2}, {1, 2}, {-1, 1}, {-1, 0}, {-1, 0}}) {
            page->moveSelection(step);
            QCOMPARE(page->selectedIndex(), expected);
        }
        QCOMPARE(idOf(page->doneResult()), std::optional<std::int64_t>(1));

        QTemporaryDir other;
        MyDatabase empty(other.path());
        CustomerSelection nobody(empty, nullptr);
        QSignalSpy published(nobody.block(), &CustomerBlock::published);
        QVERIFY(published.wait());
        // With no rows the selection must stay at -1; row 0 would point at nobody.
        nobody.moveSelection(1);
        QCOMPARE(nobody.selectedIndex(), -1);
    }

    // Every change of the text searches; the empty text shows everyone again.
    void searchFollowsTheText_data()
    {
        // The texts are set one after the other, as keystrokes are, and the expected ids belong to
        // the last one.
        QTest::addColumn<QStringList>("typed");
        QTest::addColumn<Ids>("expected");
        QTest::newRow("by name") << QStringList{"A", "Al"} << Ids{2};
        QTest::newRow("by phone") << QStringList{"555-01", "555-010"} << Ids{1, 2};
        QTest::newRow("by street") << QStringList{"Navy"} << Ids{3};
        QTest::newRow("no match") << QStringList{"z", "zz"} << Ids{};
        QTest::newRow("typed and deleted") << QStringList{"G", "Gr", "G", ""} << Ids{1, 2, 3};
        // If the text went into an SQL LIKE pattern as it stands, a percent sign would match
        // everyone; it is expected to match nobody.
        QTest::newRow("percent sign is a letter") << QStringList{"%"} << Ids{};
    }

    void searchFollowsTheText()
    {
        QFETCH(QStringList, typed);
        QFETCH(Ids, expected);
        openPage();
        // With the search closed the text is refused, so it neither shows nor starts a search that
        // settle could mistake for the one under test.
        page->setSearchText("ignored while the search is closed");
        QCOMPARE(page->searchText(), QString());
        page->toggleSearch();
        QVERIFY(page->searchOpen());
        for (const QString& text : typed)
            page->setSearchText(text);
        // One wait is enough for several texts, because the event loop has not run since the first
        // was set and the older searches do not publish.
        settle();
        QCOMPARE(shown(), expected);
    }

    // Closing the search empties the text but keeps the list of the last search.
    void closingTheSearchKeepsItsResult()
    {
        openPage();
        page->toggleSearch();
        page->setSearchText("555-010");
        settle();
        // Made after the first search has settled, so its count covers just what closing the
        // search sets off.
        QSignalSpy published(page->block(), &CustomerBlock::published);
        page->toggleSearch();
        QVERIFY(!page->searchOpen());
        QCOMPARE(page->searchText(), QString());
        // Gives a search wrongly started by the closing time to answer. Without this wait a count
        // of 0 would prove nothing.
        QVERIFY(storeRoundTrip(*database));
        QCOMPARE(published.count(), 0);
        QCOMPARE(shown(), (Ids{1, 2}));
    }

    // The selection is an index into the list shown; beyond a shorter list "done" hands back nothing.
    void selectionBeyondAShorterList()
    {
        openPage();
        page->tapRow(2);
        page->toggleSearch();
        page->setSearchText("Ada");
        settle();
        // The index is kept although one row is left. No result is better here than another
        // customer than the one tapped.
        QCOMPARE(page->selectedIndex(), 2);
        QVERIFY(!page->doneResult().isValid());
    }

    void newCustomerIsKeptAndShown()
    {
        openPage();
        // An invalid QVariant is what a form closed without saving hands back: nothing is added
        // and the answer is false.
        QVERIFY(!page->takeNewCustomer(QVariant()));
        Customer created = customer(130, "Katherine Johnson", "555-0130", "4 Langley Road");
        created.sync_status = "synced";
        QVERIFY(page->takeNewCustomer(customertext::write(created)));
        // Compared without settling, so the row has to be in the list when takeNewCustomer
        // returns, not after a new search.
        QCOMPARE(shown(), (Ids{1, 2, 3, 130}));
        QCOMPARE(idsOf(stored()), (Ids{1, 2, 3, 130}));
    }

    // An edit replaces the row it was opened for, also when the server answered with another id.
    void editedCustomerReplacesItsRow_data()
    {
        QTest::addColumn<std::int64_t>("replyId");
        QTest::addColumn<Ids>("expectedShown");
        QTest::addColumn<Ids>("expectedStored");
        QTest::newRow("same id") << std::int64_t(2) << Ids{1, 2, 3} << Ids{1, 2, 3};
        // In the list the row keeps its place, so 77 stands second. The store is read in the order
        // of the ids, where 77 comes last and 2 is gone.
        QTest::newRow("another id") << std::int64_t(77) << Ids{1, 77, 3} << Ids{1, 3, 77};
    }

    void editedCustomerReplacesItsRow()
    {
        QFETCH(std::int64_t, replyId);
        QFETCH(Ids, expectedShown);
        QFETCH(Ids, expectedStored);
        openPage();
        page->tapRow(1);
        // The second argument is the id of the customer the form was opened for, not a row: 2 is
        // the customer in row 1. An abandoned edit leaves both list and selection alone.
        page->takeEditedCustomer(QVariant(), 2);
        QCOMPARE(page->selectedIndex(), 1);
        QCOMPARE(shown(), (Ids{1, 2, 3}));

        const Customer edited = customer(replyId, "Alan M. Turing", "555-0102", "2 Bletchley Park");
        page->takeEditedCustomer(customertext::write(edited), 2);
        // A finished edit clears the selection, also when the id stays the same.
        QCOMPARE(page->selectedIndex(), -1);
        QCOMPARE(shown(), expectedShown);
        QCOMPARE(page->block()->at(1)->name, std::optional<std::string>("Alan M. Turing"));
        const auto rows = stored();
        QCOMPARE(idsOf(rows), expectedStored);
        // Both sides are yes or no and must agree: the new name stands in the row with the reply's
        // id and in no other. This catches an old row left behind as well as an edit that touched
        // its neighbours.
        for (const Customer& row : rows)
            QCOMPARE(row.name == std::optional<std::string>("Alan M. Turing"), row.id == replyId);
    }

    // The server may answer an edit without an id: the row keeps its own. A store that refuses the
    // write (a full disk) puts the row back as stored and tells the cashier.
    void editWithoutAnIdKeepsItsRowAndAFailedWriteIsShown()
    {
        openPage();
        Customer edited = customer(2, "Alan M. Turing", "555-0102", "2 Bletchley Park");
        edited.id.reset();
        page->takeEditedCustomer(customertext::write(edited), 2);
        QCOMPARE(shown(), (Ids{1, 2, 3}));
        QCOMPARE(idsOf(stored()), (Ids{1, 2, 3}));
        QCOMPARE(stored()[1].name, std::optional<std::string>("Alan M. Turing"));

        {
            // A second connection to the same file adds a trigger that aborts any UPDATE of
            // customers. Triggers are part of the file, so the store's own connection meets it
            // too, while reading goes on working.
            sqlite3* raw = nullptr;
            QCOMPARE(sqlite3_open(qPrintable(database->filePath()), &raw), SQLITE_OK);
            QCOMPARE(sqlite3_exec(raw,
                                  "CREATE TRIGGER full BEFORE UPDATE ON customers BEGIN "
                                  "SELECT RAISE(ABORT, 'database or disk is full'); END",
                                  nullptr, nullptr, nullptr),
                     SQLITE_OK);
            sqlite3_close(raw);
        }
        // The message bar is one shared instance. Hidden first, it can be showing only because of
        // the edit that follows.
        MessageBar::instance().hide();
        edited.name = "Alan Turing Junior";
        page->takeEditedCustomer(customertext::write(edited), 2);
        // The failure is reported later, through the event loop, so the check is repeated until
        // the row is back at the name of the first edit, which was stored before the trigger
        // existed.
        QTRY_COMPARE(page->block()->at(1)->name, std::optional<std::string>("Alan M. Turing"));
        QVERIFY(MessageBar::instance().shown());
        QCOMPARE(MessageBar::instance().text(),
                 QString("The customer could not be saved on this till. The list shows what is saved."));
        QCOMPARE(stored()[1].name, std::optional<std::string>("Alan M. Turing"));
    }
};

// The page's state needs no window, so a core application is enough; it still supplies the event
// loop that the signal waits depend on.
QTEST_GUILESS_MAIN(TestCustomerSelection)
#include "test_customer_selection.moc"

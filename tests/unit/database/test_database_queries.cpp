/*
 * Runs the store's searches, paged reads and row edits against a real SQLite file in a temporary
 * folder and compares the rows that come back. Qt Test calls init before and cleanup after every
 * test function and every data row, so each run starts from the same three products and three
 * customers. Many writes are issued without waiting for their futures, and the reads that follow
 * count on seeing them, so the tests depend on the store working in the order of the calls. A
 * second connection changes or reads the file where the store's own view is not enough.
 */
#include <QtTest>

#include "database_fixture.h"
#include "storage/database/schema.h"

namespace {

Product product(std::int64_t id, const std::string& name, const std::string& code, const std::string& barcode)
{
    return Product::fromJson(
        {{"id", id}, {"display_name", name}, {"default_code", code}, {"barcode", barcode}});
}

// Keeps the order of the rows, so comparing with a literal list checks the sorting too. A row
// without an id turns into 0, which no test row uses, and shows up as a mismatch instead of an
// exception.
std::vector<std::int64_t> idsOf(const std::vector<Product>& products)
{
    std::vector<std::int64_t> ids;
    for (const auto& p : products)
        ids.push_back(p.id.value_or(0));
    return ids;
}

std::vector<std::int64_t> idsOf(const std::vector<Customer>& customers)
{
    std::vector<std::int64_t> ids;
    for (const auto& c : customers)
        ids.push_back(c.id.value_or(0));
    return ids;
}

// The status goes into the JSON text here and is passed to the store separately as well, so a test
// can tell whether an update rewrote both places.
std::string orderContent(const std::string& name, const std::string& syncStatus)
{
    return json::toText({{"config_id", "1"},
                         {"session_id", 3},
                         {"orders", json::Json::array({{{"name", name}}})},
                         {"customer", nullptr},
                         {"sync_status", syncStatus}});
}

// Needs an order list with at least one entry, as orderContent builds; a missing name gives empty
// text.
std::string orderNameOf(const StoredOrder& stored)
{
    return stored.order.orders->at(0).name.value_or("");
}

using Ids = std::vector<std::int64_t>;

} // namespace

// The searches, the barcode look-up, the date range, and the writes that must touch one row only.
class TestDatabaseQueries : public QObject {
    Q_OBJECT

    DatabaseFixture* f = nullptr;

private slots:
    void init()
    {
        f = new DatabaseFixture;
        // The rows are chosen so that near misses count: "O'B" is in the name of 1 but in the code
        // of 2, and "00000" is in barcodes 5000001 and 5000002, while 7100003 has only four zeros
        // in a row.
        std::vector<Product> products{product(1, "O'Brien's stout", "BEER-1", "5000001"),
                                      product(2, "Lager", "O'B-2", "5000002"),
                                      product(3, "Cider", "CID-3", "7100003")};
        f->db().insertProducts(products);
        // Customer 12 holds the only percent sign and underscore, 10 and 11 hold the apostrophes,
        // and 11 has no phone, so each search case can name exactly who must match.
        std::vector<Customer> customers{
            Customer::fromJson({{"id", 10}, {"name", "Sinead O'Connor"}, {"phone", "555-0101"}}),
            Customer::fromJson({{"id", 11}, {"name", "Ann Lee"}, {"street", "1 King's Road"}}),
            Customer::fromJson(
                {{"id", 12}, {"name", "Bob"}, {"phone", "555-0199"}, {"street", "Unit 5_B, 100% Lane"}})};
        f->db().insertCustomers(customers);
    }
    // The fixture's members go in reverse order of declaration: the store closes its file first,
    // then the folder is removed.
    void cleanup() { delete f; }

    // Each row names the search to run, the keyword, and the ids expected in order. An empty list
    // means that the search must succeed and find nothing; a failed one would throw from result().
    void searches_data()
    {
        QTest::addColumn<QString>("operation");
        QTest::addColumn<QString>("keyword");
        QTest::addColumn<Ids>("expected");

        QTest::newRow("apostrophe in name or code") << "defaultCode"
                                                    << "O'B" << Ids{1, 2};
        QTest::newRow("ASCII case ignored") << "defaultCode"
                                            << "lager" << Ids{2};
        // The keyword has to reach SQLite as data. If it were pasted into the statement, the
        // products would be gone, which the row counts at the end of searches would show.
        QTest::newRow("quote that would end the SQL text") << "defaultCode"
                                                           << "'; DELETE FROM products; --" << Ids{};
        QTest::newRow("barcode part") << "barCode"
                                      << "00000" << Ids{1, 2};
        QTest::newRow("barcode with apostrophe") << "barCode"
                                                 << "5'" << Ids{};
        QTest::newRow("customer name with apostrophe") << "customers"
                                                       << "O'C" << Ids{10};
        QTest::newRow("customer street with apostrophe") << "customers"
                                                         << "King's" << Ids{11};
        QTest::newRow("customer phone") << "customers"
                                        << "555-01" << Ids{10, 12};
        QTest::newRow("customer quote") << "customers"
                                        << "'" << Ids{10, 11};
        // The cashier's "%" and "_" are letters, not wildcards.
        QTest::newRow("customer percent sign") << "customers"
                                               << "%" << Ids{12};
        QTest::newRow("customer underscore") << "customers"
                                             << "_" << Ids{12};
        // Matches the "100%" in the street of 12. With the percent sign as a wildcard, any field
        // with a 0 would do, and the phone 555-0101 would bring in 10 as well.
        QTest::newRow("customer digit and percent sign") << "customers"
                                                         << "0%" << Ids{12};
        // As a wildcard the underscore would match the space in "1 King's Road" and return 11.
        QTest::newRow("underscore is no single letter") << "customers"
                                                        << "1_K" << Ids{};
        // 0x5C is the backslash. No customer has one, so taken as an ordinary letter it finds
        // nobody.
        QTest::newRow("customer escape character") << "customers" << QString(QChar(0x5C)) << Ids{};
        // If the backslash were swallowed as an escape, the remaining "B" would find Bob.
        QTest::newRow("customer escape before a letter")
            << "customers" << QString(QChar(0x5C)) + "B" << Ids{};
        QTest::newRow("customer in other case") << "customers"
                                                << "ANN LEE" << Ids{11};
        QTest::newRow("customer two letters") << "customers"
                                              << "ee" << Ids{11};
        // "O'Connor" ends in "or", so no trigram of that name begins with these two letters; a
        // look-up by the beginning of trigrams alone would miss it.
        QTest::newRow("customer letters ending a field") << "customers"
                                                         << "or" << Ids{10};
        // "Sin" and "nor" are both in "Sinead O'Connor", not side by side.
        QTest::newRow("customer trigrams apart") << "customers"
                                                 << "Sinor" << Ids{};
        QTest::newRow("customer two letters nowhere") << "customers"
                                                      << "zq" << Ids{};
        // The double quote delimits strings in FTS5 queries, so an unescaped one would be a syntax
        // error instead of an empty result.
        QTest::newRow("customer double quote") << "customers" << QString(QChar('"')) << Ids{};
        // OR is an operator in FTS5; read as one, the keyword would ask for Bob or Ann instead of
        // this exact run of letters.
        QTest::newRow("customer index syntax") << "customers"
                                               << "Bob OR Ann" << Ids{};
    }

    void searches()
    {
        QFETCH(QString, operation);
        QFETCH(QString, keyword);
        QFETCH(Ids, expected);
        const std::string k = keyword.toStdString();
        Ids found;
        if (operation == "defaultCode")
            found = idsOf(f->db().getProductsQueryDefaultCode(k).result());
        else if (operation == "barCode")
            found = idsOf(f->db().getProductsQueryBarCode(k).result());
        else {
            // Customers can be searched in two ways, and both must give the same ids in the same
            // order. A limit of 100 puts every match on one page.
            found = idsOf(f->db().getCustomersByKeword(k).result());
            // The selection page reads pages through the search index: the same customers, in order.
            QCOMPARE(idsOf(f->db().getCustomerPage(k, 0, 100).result()), expected);
        }
        QCOMPARE(found, expected);
        // The search left the tables as they were.
        QCOMPARE(f->db().getProducts().result().size(), size_t(3));
        QCOMPARE(f->db().getCustomers().result().size(), size_t(3));
    }

    // Pages follow each other without gap or repeat, whichever way the search runs: every customer,
    // a short keyword looked up among the index's trigrams or scanned, a longer one in the index.
    void customerPages()
    {
        // Adds 130 customers to the three from init. With 50 to a page, the full list of 133 comes
        // as 50, 50 and 33.
        std::vector<Customer> many;
        for (int id = 100; id < 230; ++id)
            many.push_back(Customer::fromJson({{"id", id}, {"name", "Page " + std::to_string(id)}}));
        f->db().insertCustomers(many);
        Ids pageIds;
        for (int id = 100; id < 230; ++id)
            pageIds.push_back(id);
        const Ids everyone = [&] {
            Ids ids{10, 11, 12};
            ids.insert(ids.end(), pageIds.begin(), pageIds.end());
            return ids;
        }();
        // "a" finds everyone because the first three have it too, in "Sinead", "Ann" and "Lane";
        // "ag" is only in the added names.
        for (const auto& [keyword, expected] : std::vector<std::pair<std::string, Ids>>{
                 {"", everyone}, {"ag", pageIds}, {"a", everyone}, {"Page", pageIds}}) {
            Ids read;
            // The last id read marks where the next page starts, so 0 stands before all the ids
            // used here.
            std::int64_t after = 0;
            for (;;) {
                const auto page = f->db().getCustomerPage(keyword, after, 50).result();
                QVERIFY(page.size() <= 50);
                for (const auto& c : page)
                    read.push_back(c.id.value_or(0));
                // A short page is the last one. Should the rows fill the last page exactly, one
                // more, empty page ends the loop, so back() is not reached on an empty page.
                if (page.size() < 50)
                    break;
                after = page.back().id.value_or(0);
            }
            // All keywords share one test function, so the failure message has to name the one
            // that went wrong.
            QVERIFY2(read == expected, keyword.c_str());
        }
    }

    // Every write path keeps the index in step: insert, replace, update, an id changed, delete; and a
    // file made before the index existed, or with an index keeping positions, gets it made at opening.
    void customerIndexFollowsTheTable()
    {
        auto found = [this](const std::string& keyword) {
            return idsOf(f->db().getCustomerPage(keyword, 0, 100).result());
        };
        // Id 11 is already taken, so this insert replaces Ann Lee. The old name must leave the
        // index as well as the new one enter it.
        std::vector<Customer> replaced{Customer::fromJson({{"id", 11}, {"name", "Ann Zeller"}})};
        f->db().insertCustomers(replaced);
        QCOMPARE(found("Lee"), Ids{});
        QCOMPARE(found("Zel"), Ids{11});
        f->db().updateCustomer(Customer::fromJson({{"id", 11}, {"name", "Ann Quist"}})).waitForFinished();
        QCOMPARE(found("Zel"), Ids{});
        QCOMPARE(found("Qu"), Ids{11});
        // The second argument is the id the row has now; the customer carries the id it is to get,
        // so row 11 becomes 15.
        f->db().updateCustomer(Customer::fromJson({{"id", 15}, {"name", "Ann Quist"}}), 11).waitForFinished();
        QCOMPARE(found("Quist"), Ids{15});
        // The delete comes from another connection, so the index has to follow the table even when
        // the store's own code did not make the change.
        f->rawExec("DELETE FROM customers WHERE id = 15");
        QCOMPARE(found("Quist"), Ids{});

        f->close();
        // Imitates a file without the index. Finding customer 10 after reopening shows that the
        // index was both created and filled from the existing rows.
        f->rawExec("DROP TABLE customer_search; DROP TABLE customer_search_terms");
        f->reopen();
        QCOMPARE(found("O'C"), Ids{10});
        QCOMPARE(found("55"), (Ids{10, 12}));

        f->close();
        // The replacement table is empty and lacks the detail option, so a store that merely
        // checked for a table of this name would find nobody afterwards.
        f->rawExec("DROP TABLE customer_search; CREATE VIRTUAL TABLE customer_search USING "
                   "fts5(name, phone, street, tokenize = 'trigram')");
        f->reopen();
        QCOMPARE(found("O'C"), Ids{10});
        QCOMPARE(found("Sinor"), Ids{});
        f->close();
        // SQLite keeps the text of each CREATE statement in sqlite_master, which shows that the
        // old definition was really replaced.
        const json::Json made = f->rawQuery("SELECT sql FROM sqlite_master WHERE name = 'customer_search'");
        QVERIFY(made[0]["sql"].get<std::string>().find("detail = 'none'") != std::string::npos);
    }

    // With the disk full the index cannot take new rows: the customers are still listed and found.
    void customersReadWithAFullDisk()
    {
        // rawExec sets no busy timeout, so a lock still held by the store would make it fail at
        // once.
        f->db().database().waitForFinished();
        // Raises the error for a full disk without filling one. Only deletes from
        // customer_search_pending are refused, so the new customer itself is still saved.
        f->rawExec("CREATE TRIGGER full BEFORE DELETE ON customer_search_pending "
                   "BEGIN SELECT RAISE(ABORT, 'database or disk is full'); END");
        Customer late = Customer::fromJson({{"id", 13}, {"name", "Nora Lee"}});
        f->db().insertCustomer(late).waitForFinished();
        QCOMPARE(idsOf(f->db().getCustomerPage("", 0, 100).result()), (Ids{10, 11, 12, 13}));
        // Customer 13 has to be found although the index could not take the row, and next to 11,
        // which was there before.
        QCOMPARE(idsOf(f->db().getCustomerPage("Lee", 0, 100).result()), (Ids{11, 13}));
        QCOMPARE(idsOf(f->db().getCustomerPage("O'C", 0, 100).result()), Ids{10});
    }

    // A page is written with one statement used row after row: a row the file refuses fails the
    // write, but the rows after it still go in, and into the search index.
    void refusedRowLeavesTheRestOfThePage()
    {
        f->db().database().waitForFinished();
        // ABORT undoes only the statement that raised it, so rows already written in the same
        // transaction stay.
        f->rawExec("CREATE TRIGGER refuse_21 BEFORE INSERT ON customers WHEN new.id = 21 "
                   "BEGIN SELECT RAISE(ABORT, 'refused'); END");
        std::vector<Customer> page;
        for (int id = 20; id < 24; ++id)
            page.push_back(Customer::fromJson({{"id", id}, {"name", "Quill " + std::to_string(id)}}));
        // The error arrives through the future even though three of the four rows were stored; the
        // message gives the count.
        const std::string failure = failureOf(f->db().insertCustomers(page));
        QVERIFY2(failure.find("1 of 4 rows failed") != std::string::npos, failure.c_str());
        QCOMPARE(idsOf(f->db().getCustomerPage("Quill", 0, 10).result()), (Ids{20, 22, 23}));
    }

    void barcodeLookUp()
    {
        QCOMPARE(f->db().getProductFromBarcode("7100003").result().id, std::optional<std::int64_t>(3));
        QFuture<Product> unknown = f->db().getProductFromBarcode("0000000");
        // An unknown barcode ends the future with an exception, not with an empty product that a
        // caller could take for a real one.
        QVERIFY_THROWS_EXCEPTION(RecordNotFound, unknown.waitForFinished());
        // Only an exact barcode counts, not a part of one.
        QVERIFY_THROWS_EXCEPTION(RecordNotFound, f->db().getProductFromBarcode("71").waitForFinished());
    }

    // Orders A to D are made at 1000000, 2000000, 3000000 and 4000000. Both bounds are inclusive:
    // 2000000 to 3000000 gives B and C, and moving each bound inward by one leaves neither.
    void ordersByDate_data()
    {
        QTest::addColumn<qint64>("from");
        QTest::addColumn<qint64>("to");
        QTest::addColumn<QStringList>("expected");
        QTest::newRow("both bounds equal to orders")
            << qint64(2000000) << qint64(3000000) << QStringList{"B", "C"};
        QTest::newRow("one instant") << qint64(3000000) << qint64(3000000) << QStringList{"C"};
        QTest::newRow("just past the bounds") << qint64(2000001) << qint64(2999999) << QStringList{};
        QTest::newRow("everything") << qint64(0) << qint64(9000000) << QStringList{"A", "B", "C", "D"};
    }

    void ordersByDate()
    {
        QFETCH(qint64, from);
        QFETCH(qint64, to);
        QFETCH(QStringList, expected);
        const char* names[] = {"A", "B", "C", "D"};
        for (int i = 0; i < 4; ++i)
            f->db().insertOrder(names[i], std::to_string((i + 1) * 1000000), "sync",
                                orderContent(names[i], "sync"));
        QStringList found;
        for (const auto& stored : f->db().getOrdersByDate(from, to).result())
            found << QString::fromStdString(orderNameOf(stored));
        QCOMPARE(found, expected);
    }

    // Two orders share a name; re-uploading one must rewrite that one only.
    void orderStatusUpdateTouchesOneRow()
    {
        // The row id returned by the insert is the only handle that tells two orders of the same
        // name apart.
        const std::int64_t first =
            f->db()
                .insertOrder("Shop/0001", "1000000", "unsync", orderContent("Shop/0001", "unsync"))
                .result();
        const std::int64_t second =
            f->db()
                .insertOrder("Shop/0001", "2000000", "unsync", orderContent("Shop/0001", "unsync"))
                .result();
        // The result is the number of rows changed. Row id and name must both match, so the right
        // id with a wrong name gives 0.
        QCOMPARE(f->db()
                     .updateOrderStatus(second, "Shop/0001", "sync", orderContent("Shop/0001", "sync"))
                     .result(),
                 1);
        // A row id that no longer carries this name changes nothing.
        QCOMPARE(
            f->db().updateOrderStatus(first, "Shop/0002", "sync", orderContent("Shop/0002", "sync")).result(),
            0);

        const auto orders = f->db().getOrders().result();
        QCOMPARE(orders.size(), size_t(2));
        QCOMPARE(orders[0].rowId, first);
        QCOMPARE(orders[0].order.sync_status, std::optional<std::string>("unsync"));
        QCOMPARE(orders[1].rowId, second);
        QCOMPARE(orders[1].order.sync_status, std::optional<std::string>("sync"));
        f->close();
        // The state is kept in the status column and in the order's JSON, while the sync_status
        // column stays null. The time was passed as text but is stored as a number, and the update
        // leaves it alone.
        const json::Json rows = f->rawQuery("SELECT status, creation_date, sync_status FROM orders");
        QCOMPARE(rows[0]["status"], json::Json("unsync"));
        QCOMPARE(rows[1]["status"], json::Json("sync"));
        QCOMPARE(rows[1]["creation_date"], json::Json(2000000));
        QVERIFY(rows[1]["sync_status"].is_null());
    }

    // A sale stores its order and empties the cart together; a failing insert leaves the cart whole.
    void saleStoresTheOrderAndEmptiesTheCartAtOnce()
    {
        // Without any orders the latest time is 0, not an error.
        QCOMPARE(f->db().latestOrderTime().result(), std::int64_t(0));
        Product first = product(1, "Stout", "B-1", "1");
        Product second = product(2, "Lager", "B-2", "2");
        f->db().insertCartProduct(first);
        f->db().insertCartProduct(second);

        // Differs from the order content on purpose: it has a user_id and no session, so a body
        // rebuilt from the order would not pass for the stored one.
        const std::string body = R"({"config_id":"1","orders":[{"name":"kest 0007-012-5000000","user_id":2}]})";
        const std::int64_t row = f->db()
                                     .recordSale("kest 0007-012-5000000", 5000000, "unsync",
                                                 orderContent("kest 0007-012-5000000", "unsync"), body)
                                     .result();
        QVERIFY(row > 0);
        QVERIFY(f->db().getCartProducts().result().empty());
        // The body of the first upload is kept beside the order, byte for byte, with no refusal yet;
        // a refusal is kept with it.
        const std::optional<StoredOrder> stored = f->db().getOrder(row).result();
        QVERIFY(stored);
        QCOMPARE(stored->body, std::optional<std::string>(body));
        QCOMPARE(stored->uploadBody(), body);
        QVERIFY(!stored->refusal);
        f->db().setOrderRefusal(row, "Unknown shop");
        const std::vector<StoredOrder> offline = f->db().getOfflineOrders().result();
        QCOMPARE(offline.size(), size_t(1));
        QCOMPARE(offline[0].refusal, std::optional<std::string>("Unknown shop"));
        QCOMPARE(offline[0].body, std::optional<std::string>(body));
        QCOMPARE(f->db().latestOrderTime().result(), std::int64_t(5000000));

        f->db().insertCartProduct(first);
        // From here on every insert into orders fails, which breaks the sale at the step the cart
        // depends on.
        f->rawExec(
            "CREATE TRIGGER refuse BEFORE INSERT ON orders BEGIN SELECT RAISE(ABORT, 'disk full'); END");
        QVERIFY(!failureOf(f->db().recordSale("kest 0007-012-6000000", 6000000, "unsync", "{}", "{}")).empty());
        // The cart line is still there and the order count is still one, so the failed sale was
        // undone as a whole.
        QCOMPARE(f->db().getCartProducts().result().size(), size_t(1));
        QCOMPARE(f->db().getOrders().result().size(), size_t(1));
    }

    // Two carts held in the same second share their date text; resuming one removes that one only.
    void removingAHeldCartTouchesOneRow()
    {
        const std::string date = "2024-05-01 10:15:00";
        // Passing through HoldCartModel gives the text the form the model itself writes.
        const auto held = [&](const std::string& name) {
            return json::toText(
                HoldCartModel::fromJson({{"date", date},
                                         {"customer", {{"id", 10}, {"name", name}}},
                                         {"products", json::Json::array({{{"id", 1}, {"unit_count", 2}}})}})
                    .toJson());
        };
        const std::int64_t first = f->db().insertHoldCartData(date, held("Ann")).result();
        const std::int64_t second = f->db().insertHoldCartData(date, held("Bob")).result();
        // Removal needs both the row id and the date, and returns the number of rows removed; the
        // next call has the right id but another date, so it removes none.
        QCOMPARE(f->db().removeCartHold(first, date).result(), 1);
        QCOMPARE(f->db().removeCartHold(second, "another date").result(), 0);

        const auto carts = f->db().getHoldCarts().result();
        QCOMPARE(carts.size(), size_t(1));
        QCOMPARE(carts[0].rowId, second);
        QCOMPARE(carts[0].cart.customer->name, std::optional<std::string>("Bob"));
        QCOMPARE(carts[0].cart.products->at(0).unit_count, std::int64_t(2));
    }

    void cartLineEdits()
    {
        Product line = product(1, "O'Brien's stout", "BEER-1", "5000001");
        Product other = product(2, "Lager", "O'B-2", "5000002");
        f->db().insertCartProduct(line);
        f->db().insertCartProduct(other);
        line.unit_count = 5;
        line.discount = "10";
        f->db().updateCartProduct(line);
        f->db().deleteCartProduct(2);
        const auto cart = f->db().getCartProducts().result();
        QCOMPARE(cart.size(), size_t(1));
        QCOMPARE(cart[0].unit_count, std::int64_t(5));
        QCOMPARE(cart[0].discount, std::optional<std::string>("10"));

        // Called without an id, this empties the product table. The cart has its own rows, so a
        // sale in progress survives.
        f->db().deleteProduct();
        QCOMPARE(f->db().getProducts().result().size(), size_t(0));
        QCOMPARE(f->db().getCartProducts().result().size(), size_t(1));
    }

    void customerUpdateRewritesTheRow()
    {
        Customer changed =
            Customer::fromJson({{"id", 11}, {"name", "Ann Lee-Smith"}, {"sync_status", "synced"}});
        // With no second argument the row is found by the customer's own id. The later look at
        // customers[1] relies on the list being sorted by id: 10, 11, 12.
        f->db().updateCustomer(changed);
        const auto customers = f->db().getCustomers().result();
        QCOMPARE(customers[1].name, std::optional<std::string>("Ann Lee-Smith"));
        // Every column is rewritten, so the old street is gone.
        QCOMPARE(customers[1].street, std::optional<std::string>());
        QCOMPARE(customers.size(), size_t(3));
    }

    // The server may answer an edit with another id: the edited row takes it.
    void customerUpdateUnderAnotherId_data()
    {
        QTest::addColumn<std::int64_t>("newId");
        QTest::addColumn<Ids>("expected");
        QTest::newRow("unused id") << std::int64_t(20) << Ids{10, 12, 20};
        // Id 12 belongs to Bob, so the edited row takes his place: 11 and the old 12 become one
        // row, and two customers remain.
        QTest::newRow("id of another row") << std::int64_t(12) << Ids{10, 12};
    }

    void customerUpdateUnderAnotherId()
    {
        QFETCH(std::int64_t, newId);
        QFETCH(Ids, expected);
        Customer changed = Customer::fromJson({{"id", newId}, {"name", "Ann Lee-Smith"}});
        f->db().updateCustomer(changed, 11);
        const auto customers = f->db().getCustomers().result();
        QCOMPARE(idsOf(customers), expected);
        // The new name must be on the row with the new id and on no other, which catches a lost
        // update as well as one that hit the wrong row.
        for (const Customer& customer : customers)
            QCOMPARE(customer.name == std::optional<std::string>("Ann Lee-Smith"), customer.id == newId);
    }

    // A damaged order or held cart fails the whole read with a message that says which and why.
    // A session's orders come through the session index; a row whose content is not JSON is still
    // written, and belongs to no session.
    void sessionOrdersComeThroughTheirIndex()
    {
        // The report reads figures, not names: each order's cashier says which it is.
        const auto sale = [](const char* cashier) {
            return json::toText({{"session_id", 3}, {"orders", json::Json::array({{{"username", cashier}}})}});
        };
        f->db().insertOrder("A", "1000000", "sync", sale("A"));
        f->db().insertOrder("B", "2000000", "unsync", sale("B"));
        // The broken text must not stop the insert: result() would throw if keeping the session
        // index refused the row.
        QVERIFY(f->db().insertOrder("C", "3000000", "sync", "{not json").result() > 0);
        f->db().insertOrder("D", "4000000", "sync", R"({"session_id": 4, "orders": [{"name": "D"}]})");
        QStringList names;
        for (const SessionOrder& stored : f->db().getSessionOrders(3).result())
            names << QString::fromStdString(stored.sale.username.value_or("")) +
                         QString::fromStdString(" " + stored.status);
        QCOMPARE(names, (QStringList{"A sync", "B unsync"}));
        f->close();
        // A full scan would return the same orders, so only the query plan can show that the index
        // is used.
        const json::Json plan = f->rawQuery(std::string("EXPLAIN QUERY PLAN SELECT id FROM orders WHERE ") +
                                            schema::kOrderSession + " = 3");
        QVERIFY2(plan.dump().find("orders_session") != std::string::npos, plan.dump().c_str());
    }

    void damagedContentFailsTheRead()
    {
        // One good order comes before the broken one, so returning just the readable rows would
        // not pass.
        f->db().insertOrder("A", "1000000", "sync", orderContent("A", "sync"));
        f->db().insertOrder("B", "2000000", "sync", "{not json");
        const std::string orders = failureOf(f->db().getOrders());
        // rfind with position 0 tests for a prefix: the message must begin with the operation that
        // failed.
        QVERIFY2(orders.rfind("getOrders: ", 0) == 0, orders.c_str());
        // This is valid JSON but an array where the model needs an object, so the failure comes
        // from the conversion and must name the model.
        f->db().insertHoldCartData("today", "[1,2]");
        const std::string carts = failureOf(f->db().getHoldCarts());
        QVERIFY2(carts.rfind("getHoldCarts: ", 0) == 0 && carts.find("HoldCartModel") != std::string::npos,
                 carts.c_str());
    }
};

// Creates a QCoreApplication instead of a GUI one, so the tests run without a display.
QTEST_GUILESS_MAIN(TestDatabaseQueries)
#include "test_database_queries.moc"

#include <QFutureWatcher>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <chrono>
#include <memory>

#include "sample_product.h"
#include "screens/home/catalogue_grid_model.h"
#include "screens/home/product_list_model.h"
#include "storage/database/my_database.h"

namespace {

// Products with even ids from 2, in categories "1", "2" and "3" in turn, every tenth without one.
Product stored(int position)
{
    Product product = sampleProduct(2 * (position + 1));
    if (position % 10 != 9)
        product.pos_categ_id = std::to_string(position % 3 + 1);
    return product;
}

} // namespace

// The grid's rows read a page at a time from a real store: every row holds the product at its place
// in id order, whichever way the view moves, and the records in use elsewhere stay shared.
class TestCatalogueGrid : public QObject {
    Q_OBJECT

    QTemporaryDir folder;
    std::unique_ptr<MyDatabase> db;
    std::unique_ptr<CatalogueGridModel> grid;
    int prepared = 0;

    void store(int from, int to)
    {
        std::vector<Product> products;
        for (int position = from; position < to; ++position)
            products.push_back(stored(position));
        db->insertProducts(products).waitForFinished();
    }

    // Ids of the filter's products in id order, as the rows should hold them.
    static QList<std::int64_t> expectedIds(const catalogueRows::Filter& filter, int stored)
    {
        QList<std::int64_t> ids;
        for (int position = 0; position < stored; ++position) {
            const Product product = ::stored(position);
            const std::string category = product.pos_categ_id.is_null() ? "null" : product.pos_categ_id.get<std::string>();
            if (!filter.category || *filter.category == category)
                ids << *product.id;
        }
        return ids;
    }

    void show(const catalogueRows::Filter& filter)
    {
        QSignalSpy reset(grid.get(), &QAbstractItemModel::modelReset);
        grid->show(filter);
        QVERIFY(reset.wait(10000));
    }

    // The record of a row, read the way the view reads it.
    ProductRef recordAt(int row)
    {
        grid->data(grid->index(row), ProductListModel::DisplayNameRole);
        ProductRef record;
        (void)QTest::qWaitFor([&] { return (record = grid->productAt(row)) != nullptr; }, 10000);
        return record;
    }

private slots:
    void init()
    {
        QVERIFY(folder.isValid());
        db = std::make_unique<MyDatabase>(folder.path());
        grid = std::make_unique<CatalogueGridModel>(*db);
        prepared = 0;
        grid->setPrepare([this](const std::vector<ProductRef>& fresh) { prepared += int(fresh.size()); });
    }

    void cleanup()
    {
        grid.reset();
        db.reset();
        QVERIFY(folder.remove());
        folder = {};
    }

    void rowsHoldTheirPlace_data()
    {
        QTest::addColumn<QString>("category"); // empty for every product
        QTest::addColumn<QList<int>>("rows");   // read in this order

        QList<int> forward, backward, jumps;
        for (int row = 0; row < 5000; row += 37)
            forward << row;
        for (int row = 4999; row >= 0; row -= 53)
            backward << row;
        // Far from any page kept, then beside pages kept on either side.
        jumps << 4321 << 12 << 2500 << 2499 << 2600 << 2399 << 4999 << 0 << 3700 << 1;
        QTest::newRow("all, scrolling down") << QString() << forward;
        QTest::newRow("all, from the end up") << QString() << backward;
        QTest::newRow("all, jumping") << QString() << jumps;
        QList<int> inCategory;
        for (const int row : jumps)
            inCategory << row % 1500;
        QTest::newRow("category 2, jumping") << QString("2") << inCategory;
        QTest::newRow("without category") << QString("null") << QList<int>{499, 0, 250, 100, 99};
    }

    void rowsHoldTheirPlace()
    {
        QFETCH(QString, category);
        QFETCH(QList<int>, rows);
        store(0, 5000);
        catalogueRows::Filter filter;
        if (!category.isEmpty())
            filter.category = category.toStdString();
        show(filter);
        const QList<std::int64_t> ids = expectedIds(filter, 5000);
        QCOMPARE(grid->count(), ids.size());
        for (const int row : rows) {
            const ProductRef record = recordAt(row);
            QVERIFY2(record, qPrintable(QStringLiteral("row %1 never read").arg(row)));
            QCOMPARE(record->id.value_or(-1), ids[row]);
        }
    }

    // A record still in use (a cart line) is the record its tile shows after its page was dropped
    // and read again; only records read fresh are prepared.
    void recordsInUseStayShared()
    {
        store(0, 5000);
        show({});
        ProductRef line = recordAt(5);
        line->unit_price = "99"; // as a price typed in the cart
        for (int row = 100; row < 5000; row += 100)
            QVERIFY(recordAt(row));
        QCOMPARE(prepared, 5000); // every page once
        QCOMPARE(recordAt(5), line);
        QCOMPARE(grid->data(grid->index(5), ProductListModel::PriceTextRole).toString().contains("99"), true);
        QCOMPARE(prepared, 5099);
        const std::vector<ProductRef> inUse = grid->recordsInUse();
        QVERIFY(std::find(inUse.begin(), inUse.end(), line) != inUse.end());
        QVERIFY(inUse.size() <= CatalogueGridModel::kPagesKept * CatalogueGridModel::kPageSize + 1);
    }

    // A download adds its pages at the end: the new rows are inserted, and a last page read short
    // reads its new rows too.
    void grownTableAddsRowsAtTheEnd()
    {
        const catalogueRows::Filter filter{"1"};
        store(0, 250);
        show(filter);
        const int before = int(expectedIds(filter, 250).size());
        QCOMPARE(grid->count(), before);
        QCOMPARE(recordAt(before - 1)->id.value_or(-1), expectedIds(filter, 250).last());

        QSignalSpy inserted(grid.get(), &QAbstractItemModel::rowsInserted);
        store(250, 400);
        grid->grow(2 * 250);
        QVERIFY(inserted.wait(10000));
        const QList<std::int64_t> ids = expectedIds(filter, 400);
        QCOMPARE(inserted.first().at(1).toInt(), before);
        QCOMPARE(inserted.first().at(2).toInt(), ids.size() - 1);
        QCOMPARE(grid->count(), ids.size());
        for (const int row : {before - 1, before, 99, 100, int(ids.size()) - 1})
            QCOMPARE(recordAt(row)->id.value_or(-1), ids[row]);
    }

    // A download's pages join the grid together: the first rows of an empty grid at once, the pages
    // counted while the grid was told of rows a moment ago in one go, the download's last page at once.
    void downloadPagesJoinTogether()
    {
        CatalogueGridModel paced(*db, std::chrono::hours(1));
        paced.clear({});
        QSignalSpy inserted(&paced, &QAbstractItemModel::rowsInserted);
        store(0, 20);
        paced.grow(0);
        QVERIFY(inserted.wait(10000));
        QCOMPARE(paced.count(), 20);
        for (int page = 1; page < 5; ++page) {
            store(20 * page, 20 * (page + 1));
            paced.grow(2 * 20 * page); // the greatest id stored before the page
        }
        // Results reach the grid in the order the store gives them: once a later count is in, so are
        // those of the pages.
        QFutureWatcher<std::int64_t> later;
        QSignalSpy counted(&later, &QFutureWatcherBase::finished);
        later.setFuture(db->countCatalogue({}));
        QVERIFY(counted.wait(10000));
        QCOMPARE(paced.count(), 20);
        QCOMPARE(inserted.size(), 1);

        store(100, 120);
        paced.grow(2 * 100, true);
        QVERIFY(inserted.wait(10000));
        QCOMPARE(inserted.size(), 2);
        QCOMPARE(inserted.last().at(1).toInt(), 20);
        QCOMPARE(inserted.last().at(2).toInt(), 119);
        QCOMPARE(paced.count(), 120);
    }
};

QTEST_MAIN(TestCatalogueGrid)
#include "test_catalogue_grid.moc"

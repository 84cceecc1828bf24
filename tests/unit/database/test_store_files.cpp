#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

#include <sqlite3.h>

#include "customWidgets/message_bar.h"
#include "customWidgets/picture_cache.h"
#include "customWidgets/store_notices.h"
#include "customWidgets/tr.h"
#include "sample_product.h"
#include "screens/printing/document_printing.h"
#include "storage/SharedPref/preference_store.h"
#include "storage/database/my_database.h"

namespace {

template <class T> T wait(QFuture<T> future)
{
    future.waitForFinished();
    return future.result();
}

const QFile::Permissions kOwnerOnly = QFile::ReadOwner | QFile::WriteOwner;

QFile::Permissions permissionsOf(const QString& path)
{
    // The "user" bits repeat the owner's for the current user; only the real mode bits matter here.
    return QFile::permissions(path) & ~(QFile::ReadUser | QFile::WriteUser | QFile::ExeUser);
}

// A store with rows in it, closed so that everything is in the main file.
QByteArray soundStoreFile(const QString& folder)
{
    {
        MyDatabase database(folder);
        std::vector<Product> products;
        for (int id = 1; id <= 2000; ++id)
            products.push_back(sampleProduct(id));
        database.insertProducts(products).waitForFinished();
    }
    QFile file(QDir(folder).filePath("velt_pos_database.db"));
    file.open(QIODevice::ReadOnly);
    return file.readAll();
}

// Garbage over the root page of the products table, the size of the file unchanged.
void damageProductsPage(const QString& path)
{
    int page = 0;
    sqlite3* raw = nullptr;
    QCOMPARE(sqlite3_open(qPrintable(path), &raw), SQLITE_OK);
    sqlite3_stmt* statement = nullptr;
    sqlite3_prepare_v2(raw, "SELECT rootpage FROM sqlite_master WHERE name = 'products'", -1, &statement, nullptr);
    QCOMPARE(sqlite3_step(statement), SQLITE_ROW);
    page = sqlite3_column_int(statement, 0);
    sqlite3_finalize(statement);
    sqlite3_close(raw);
    QVERIFY(page > 1);
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadWrite));
    QVERIFY(file.seek(qint64(page - 1) * 4096));
    file.write(QByteArray(4096, char(0x5a)));
}

} // namespace

// The files of the data folder: a damaged database is kept aside and replaced by a fresh one, and
// nothing the till writes there can be read by other users of the machine.
class TestStoreFiles : public QObject {
    Q_OBJECT

private slots:
    void damagedFileIsKeptAsideAndReplaced_data()
    {
        QTest::addColumn<QString>("damage");
        QTest::addColumn<bool>("damaged");
        QTest::newRow("random bytes") << "random" << true;
        QTest::newRow("truncated") << "truncated" << true;
        QTest::newRow("sound file") << "none" << false;
    }

    void damagedFileIsKeptAsideAndReplaced()
    {
        QFETCH(QString, damage);
        QFETCH(bool, damaged);
        QTemporaryDir folder;
        const QString path = folder.filePath("velt_pos_database.db");
        QByteArray bytes = soundStoreFile(folder.path());
        if (damage == "random") {
            for (qsizetype i = 0; i < bytes.size(); ++i)
                bytes[i] = char(QRandomGenerator::global()->bounded(256));
        } else if (damage == "truncated") {
            bytes.truncate(bytes.size() / 2);
        }
        {
            QFile file(path);
            QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
            file.write(bytes);
        }

        MyDatabase database(folder.path());
        const QString aside = wait(database.takeDamagedFileSetAside()).setAside;
        QCOMPARE(!aside.isEmpty(), damaged);
        if (damaged) {
            QVERIFY2(aside.startsWith(path + ".damaged-"), qPrintable(aside));
            QFile kept(aside);
            QVERIFY(kept.open(QIODevice::ReadOnly));
            QCOMPARE(kept.readAll(), bytes);
            // The cashier is told once.
            QCOMPARE(wait(database.takeDamagedFileSetAside()).setAside, QString());
        }

        // A working store either way: the fresh one is empty and takes writes.
        const auto before = wait(database.getProducts()).size();
        QCOMPARE(before, damaged ? std::size_t(0) : std::size_t(2000));
        std::vector<Product> more{sampleProduct(9001)};
        database.insertProducts(more).waitForFinished();
        QCOMPARE(wait(database.getProducts()).size(), before + 1);
    }

    // Checking a large file takes seconds: it is checked after a run that did not close it, or when
    // something wrote to it after the till closed it, and only then. The damage is made with the
    // file's size and time as the till left them, so only a check finds it.
    void fileIsCheckedUnlessClosedByTheTillAndUntouched_data()
    {
        QTest::addColumn<bool>("closedMark");
        QTest::addColumn<bool>("timeKept");
        QTest::addColumn<bool>("checked");
        QTest::newRow("closed by the till, untouched") << true << true << false;
        QTest::newRow("the run that had it open ended without closing it") << false << true << true;
        QTest::newRow("written after the till closed it") << true << false << true;
    }

    void fileIsCheckedUnlessClosedByTheTillAndUntouched()
    {
        QFETCH(bool, closedMark);
        QFETCH(bool, timeKept);
        QFETCH(bool, checked);
        QTemporaryDir folder;
        const QString path = folder.filePath("velt_pos_database.db");
        soundStoreFile(folder.path());
        const QDateTime closedAt = QFileInfo(path).lastModified();
        damageProductsPage(path);
        if (timeKept) {
            QFile file(path);
            QVERIFY(file.open(QIODevice::ReadWrite));
            QVERIFY(file.setFileTime(closedAt, QFileDevice::FileModificationTime));
        }
        if (!closedMark)
            QVERIFY(QFile::remove(path + ".closed"));

        MyDatabase database(folder.path());
        QCOMPARE(!wait(database.takeDamagedFileSetAside()).setAside.isEmpty(), checked);
    }

    void cashierIsToldOfTheDamage()
    {
        QTemporaryDir folder;
        QFile file(folder.filePath("velt_pos_database.db"));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(QByteArray(8192, 'x'));
        file.close();

        MessageBar::instance().hide();
        MyDatabase database(folder.path());
        QObject context;
        store_notices::watch(database, &context);
        QTRY_VERIFY(MessageBar::instance().shown());
        QCOMPARE(MessageBar::instance().kind(), MessageBar::Kind::Error);
        QCOMPARE(MessageBar::instance().text(), Tr::instance().text("localDataDamaged"));

        // A write that nobody waits for and that fails is shown as well; a refusing trigger stands for
        // a full disk.
        MessageBar::instance().hide();
        database.database().waitForFinished();
        sqlite3* raw = nullptr;
        QCOMPARE(sqlite3_open(qPrintable(folder.filePath("velt_pos_database.db")), &raw), SQLITE_OK);
        QCOMPARE(sqlite3_exec(raw,
                              "CREATE TRIGGER full BEFORE INSERT ON products BEGIN "
                              "SELECT RAISE(FAIL, 'database or disk is full'); END",
                              nullptr, nullptr, nullptr),
                 SQLITE_OK);
        sqlite3_close(raw);
        std::vector<Product> products{sampleProduct(1)};
        database.insertProducts(products);
        QTRY_VERIFY(MessageBar::instance().shown());
        QCOMPARE(MessageBar::instance().text(), Tr::instance().text("storeWriteFailed"));
    }

    // Garbage over a page of the catalogue: the unsent order, its upload body, the cart lines and the
    // held cart come over into the fresh store, the uploaded order does not, and the cashier is told.
    void unsentSalesAndCartsSurviveADamagedStore()
    {
        QTemporaryDir folder;
        const QString path = folder.filePath("velt_pos_database.db");
        const std::string unsent = R"({"config_id":"1","session_id":7,"orders":null,"customer":null,"sync_status":"unsync"})";
        const std::string uploaded = R"({"config_id":"1","session_id":7,"orders":null,"customer":null,"sync_status":"sync"})";
        soundStoreFile(folder.path());
        {
            MyDatabase database(folder.path());
            database.recordSale("kest 0007-012-1000000", 1000000, "sync", uploaded, "{}").waitForFinished();
            database.recordSale("kest 0007-012-2000000", 2000000, "unsync", unsent, R"({"user_id":2})")
                .waitForFinished();
            Product tea = sampleProduct(7);
            Product coffee = sampleProduct(8);
            database.insertCartProduct(tea);
            database.insertCartProduct(coffee);
            database.insertHoldCartData("2024-05-01 10:15:00", R"({"date":"2024-05-01 10:15:00"})")
                .waitForFinished();
        }
        // The root page of the products table holds no order and no cart line.
        damageProductsPage(path);

        MessageBar::instance().hide();
        MyDatabase database(folder.path());
        QObject context;
        store_notices::watch(database, &context);
        QTRY_VERIFY(MessageBar::instance().shown());
        QCOMPARE(MessageBar::instance().text(),
                 QString("The data saved on this till was damaged. It was kept aside and a fresh store was "
                         "started: 4 unsent orders, cart lines and held carts were carried over, 0 could not "
                         "be read."));

        const std::vector<StoredOrder> offline = wait(database.getOfflineOrders());
        QCOMPARE(offline.size(), std::size_t(1));
        QCOMPARE(offline[0].order.sync_status, std::optional<std::string>("unsync"));
        QCOMPARE(offline[0].body, std::optional<std::string>(R"({"user_id":2})"));
        QCOMPARE(wait(database.getOrders()).size(), std::size_t(1));
        const std::vector<Product> cart = wait(database.getCartProducts());
        QCOMPARE(cart.size(), std::size_t(2));
        QCOMPARE(cart[1].display_name, std::optional<std::string>("Product 8"));
        QCOMPARE(wait(database.getHoldCarts()).size(), std::size_t(1));
        QVERIFY(wait(database.getProducts()).empty());
    }

    void dataFolderAndFilesArePrivate()
    {
        QTemporaryDir parent;
        const QString folder = parent.filePath("data");
        {
            MyDatabase database(folder);
            std::vector<Product> products{sampleProduct(1)};
            database.insertProducts(products).waitForFinished();
            const QString file = QDir(folder).filePath("velt_pos_database.db");
            QCOMPARE(permissionsOf(folder), kOwnerOnly | QFile::ExeOwner);
            QCOMPARE(permissionsOf(file), kOwnerOnly);
            QVERIFY(QFile::exists(file + "-wal"));
            QCOMPARE(permissionsOf(file + "-wal"), kOwnerOnly);
        }
        PreferenceStore preferences(folder);
        preferences.setInteger("SHOP_ID", 3);
        QVERIFY(preferences.sync());
        QCOMPARE(permissionsOf(preferences.filePath()), kOwnerOnly);
        preferences.setInteger("SHOP_ID", 4);
        QVERIFY(preferences.sync());
        QCOMPARE(permissionsOf(preferences.filePath()), kOwnerOnly);
    }

    // Saved receipts (they name the customer) and the picture cache are the till's user's only, also
    // where an earlier version left their folders open; the cache fetches nothing in clear text from
    // another machine.
    void receiptsAndPicturesArePrivate()
    {
        QTemporaryDir parent;
        const QString documents = parent.filePath("documents");
        QVERIFY(QDir().mkpath(documents));
        const QFile::Permissions open = kOwnerOnly | QFile::ExeOwner | QFile::ReadGroup | QFile::ExeGroup |
                                        QFile::ReadOther | QFile::ExeOther;
        QVERIFY(QFile::setPermissions(documents, open));
        const QString receipt = documents + "/document.pdf";
        QCOMPARE(documentprinting::saveFile(receipt, QByteArray("%PDF-1.4 Ada Lovelace")), QString());
        QCOMPARE(permissionsOf(documents), kOwnerOnly | QFile::ExeOwner);
        QCOMPARE(permissionsOf(receipt), kOwnerOnly);

        const QString cache = parent.filePath("picture_cache");
        PictureCacheFactory factory(cache);
        std::unique_ptr<QNetworkAccessManager> manager(factory.create(nullptr));
        QCOMPARE(permissionsOf(cache), kOwnerOnly | QFile::ExeOwner);
        QNetworkReply* reply = manager->get(QNetworkRequest(QUrl("http://203.0.113.9/picture.png")));
        QSignalSpy finished(reply, &QNetworkReply::finished);
        QVERIFY(reply->isFinished() || finished.wait());
        QCOMPARE(reply->error(), QNetworkReply::ProtocolUnknownError);
    }

    // A file left readable by an earlier version is made private at the next start.
    void existingFilesAreMadePrivate()
    {
        QTemporaryDir folder;
        const QString file = folder.filePath("velt_pos_database.db");
        soundStoreFile(folder.path());
        QFile::setPermissions(file, kOwnerOnly | QFile::ReadGroup | QFile::ReadOther);
        MyDatabase database(folder.path());
        database.database().waitForFinished();
        QCOMPARE(permissionsOf(file), kOwnerOnly);
    }
};

QTEST_MAIN(TestStoreFiles)
#include "test_store_files.moc"

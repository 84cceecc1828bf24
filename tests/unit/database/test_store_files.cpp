#include <QDir>
#include <QFile>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

#include <sqlite3.h>

#include "customWidgets/message_bar.h"
#include "customWidgets/store_notices.h"
#include "customWidgets/tr.h"
#include "sample_product.h"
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
        const QString aside = wait(database.takeDamagedFileSetAside());
        QCOMPARE(!aside.isEmpty(), damaged);
        if (damaged) {
            QVERIFY2(aside.startsWith(path + ".damaged-"), qPrintable(aside));
            QFile kept(aside);
            QVERIFY(kept.open(QIODevice::ReadOnly));
            QCOMPARE(kept.readAll(), bytes);
            // The cashier is told once.
            QCOMPARE(wait(database.takeDamagedFileSetAside()), QString());
        }

        // A working store either way: the fresh one is empty and takes writes.
        const auto before = wait(database.getProducts()).size();
        QCOMPARE(before, damaged ? std::size_t(0) : std::size_t(2000));
        std::vector<Product> more{sampleProduct(9001)};
        database.insertProducts(more).waitForFinished();
        QCOMPARE(wait(database.getProducts()).size(), before + 1);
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

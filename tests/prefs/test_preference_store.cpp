/*
 * Checks PreferenceStore on its own: typed values must survive a restart, reads must see writes at
 * once, and bad entries or an unwritable file must not lose the rest. Closing one store and
 * opening another on the same folder stands for the restart. The helpers write and read pick the
 * setter and getter from a QVariant's type, and sameValue compares more strictly than QCOMPARE
 * does for doubles. The failure cases also count log messages through LogCapture.
 */
#include <QDir>
#include <QFile>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>

#include <cmath>
#include <limits>
#include <memory>

#include "log_capture.h"
#include "storage/SharedPref/preference_store.h"

class TestPreferenceStore : public QObject {
    Q_OBJECT

private:
    static bool sameValue(const QVariant& a, const QVariant& b)
    {
        // The type is compared first, so that a 0 read back as false or as text does not count as
        // equal.
        if (a.typeId() != b.typeId())
            return false;
        if (a.typeId() == QMetaType::Double) {
            const double x = a.toDouble();
            const double y = b.toDouble();
            // NaN is unequal to itself and needs its own case, while 0.0 == -0.0 holds and needs
            // the sign bit to tell them apart.
            return (std::isnan(x) && std::isnan(y)) || (x == y && std::signbit(x) == std::signbit(y));
        }
        return a == b;
    }

    static void write(PreferenceStore& store, const QString& key, const QVariant& value)
    {
        switch (value.typeId()) {
        case QMetaType::Bool:
            store.setBoolean(key, value.toBool());
            break;
        // Integers must arrive as qint64. A QVariant made from a plain int has another type id and
        // would fall to the default branch as text.
        case QMetaType::LongLong:
            store.setInteger(key, value.toLongLong());
            break;
        case QMetaType::Double:
            store.setReal(key, value.toDouble());
            break;
        default:
            store.setText(key, value.toString());
        }
    }

    // The value read with the getter of the given type; invalid when the key is absent or holds another
    // type (the getter then gives whichever fallback it was handed).
    static QVariant read(const PreferenceStore& store, const QString& key, QMetaType::Type type)
    {
        // Two different fallbacks show whether a value was really stored: a stored integer 1 reads
        // as 1 and 1 and is returned, an absent one reads as 1 and 2 and gives an invalid
        // QVariant.
        QVariant a, b;
        switch (type) {
        case QMetaType::Bool:
            a = store.boolean(key, true), b = store.boolean(key, false);
            break;
        case QMetaType::LongLong:
            // The cast fixes the variant's type to LongLong, which sameValue compares with the
            // written one.
            a = qint64(store.integer(key, 1)), b = qint64(store.integer(key, 2));
            break;
        case QMetaType::Double:
            a = store.real(key, 1.0), b = store.real(key, 2.0);
            break;
        default:
            a = store.text(key, "1"), b = store.text(key, "2");
        }
        return sameValue(a, b) ? a : QVariant();
    }

private slots:
    void valueKeepsItsTypeAcrossRestart_data()
    {
        QTest::addColumn<QVariant>("value");
        QTest::newRow("text") << QVariant(QString("Main street shop"));
        QTest::newRow("empty text") << QVariant(QString());
        QTest::newRow("text like a number") << QVariant(QString("42"));
        // Has the form of a stored integer, such as the "int:9" used further down, but must come
        // back as text.
        QTest::newRow("text like a tagged value") << QVariant(QString("int:7"));
        QTest::newRow("ini syntax in text") << QVariant(QString("a=b; c, \"d\" [e] @f \\ g"));
        QTest::newRow("line breaks") << QVariant(QString("first\nsecond\r\n"));
        QTest::newRow("non-ASCII") << QVariant(QString::fromUtf8("Zoë – 東京 €"));
        QTest::newRow("true") << QVariant(true);
        QTest::newRow("false") << QVariant(false);
        QTest::newRow("int zero") << QVariant(qint64(0));
        QTest::newRow("int negative") << QVariant(qint64(-15));
        QTest::newRow("int max") << QVariant(std::numeric_limits<qint64>::max());
        QTest::newRow("int min") << QVariant(std::numeric_limits<qint64>::min());
        QTest::newRow("double zero") << QVariant(0.0);
        QTest::newRow("double negative zero") << QVariant(-0.0);
        // 0.30000000000000004, which comes back as 0.3 if fewer than 17 digits are written.
        QTest::newRow("double shortest digits") << QVariant(0.1 + 0.2);
        QTest::newRow("double large") << QVariant(1e21);
        // The smallest positive double. Any loss on the way turns it into zero.
        QTest::newRow("double tiny") << QVariant(5e-324);
        QTest::newRow("double infinity") << QVariant(std::numeric_limits<double>::infinity());
        QTest::newRow("double NaN") << QVariant(std::numeric_limits<double>::quiet_NaN());
    }

    void valueKeepsItsTypeAcrossRestart()
    {
        QFETCH(QVariant, value);
        QTemporaryDir dir;
        const auto type = QMetaType::Type(value.typeId());
        {
            // No sync here: closing the store at the end of this scope must be enough to leave the
            // value on disk.
            PreferenceStore store(dir.path());
            write(store, "KEY", value);
            QVERIFY(sameValue(read(store, "KEY", type), value));
        }
        PreferenceStore restarted(dir.path());
        QVERIFY(sameValue(read(restarted, "KEY", type), value));
    }

    void readsSeeWritesAtOnceAndTheFileFollowsInOrder()
    {
        QTemporaryDir dir;
        PreferenceStore store(dir.path());
        // Pairs of writes to one key: 1 then 2 must leave 2, and a text followed by its removal
        // must leave nothing.
        store.setInteger("LAST_ORDER_ID", 1);
        store.setInteger("LAST_ORDER_ID", 2);
        store.setText("SHOP_NAME", "North");
        store.remove("SHOP_NAME");
        store.setReal("TOTAL_CASH", 12.5);
        QCOMPARE(store.integer("LAST_ORDER_ID"), 2);
        QVERIFY(!store.contains("SHOP_NAME"));

        // The file is written on the next turn of the event loop, without an explicit sync.
        QTRY_VERIFY(QFile::exists(store.filePath()));
        // Opened while the first store still lives, so it shows what the file holds and not what
        // the first one remembers.
        PreferenceStore other(dir.path());
        QCOMPARE(other.integer("LAST_ORDER_ID"), 2);
        QVERIFY(!other.contains("SHOP_NAME"));
        QCOMPARE(other.real("TOTAL_CASH"), 12.5);

        store.clear();
        QVERIFY(store.sync());
        // The fallback "gone" can come back only if the cleared key has left the file too.
        QVERIFY(PreferenceStore(dir.path()).text("TOTAL_CASH", "gone") == "gone");
    }

    void unreadableEntriesFallBackToDefaults()
    {
        QTemporaryDir dir;
        {
            // Plain QSettings puts raw entries in the file, and the scope ends before the store
            // opens so that they are written out.
            QSettings file(dir.filePath("preferences.ini"), QSettings::IniFormat);
            // Three kinds of bad entry: a text where an integer is asked for, an integer with
            // letters after it, and a value without a type tag. The good "int:9" beside them must
            // still read as 9.
            file.setValue("SHOP_ID", "text:seven");
            file.setValue("USER_ID", "int:12abc");
            file.setValue("D_IS_LOGGED", "yes");
            file.setValue("CONFIG_ID", "int:9");
        }
        // Opened before the store, so a complaint is counted whether it comes while loading or
        // while reading.
        LogCapture log;
        PreferenceStore store(dir.path());
        QCOMPARE(store.integer("SHOP_ID"), 0);
        QCOMPARE(store.integer("USER_ID"), 0);
        QCOMPARE(store.boolean("D_IS_LOGGED"), false);
        QCOMPARE(store.integer("CONFIG_ID"), 9);
        QCOMPARE(log.count("USER_ID"), 1);
        QCOMPARE(log.count("SHOP_ID"), 1);
    }

    void unwritableFileKeepsValuesInMemoryAndSaysSoOnce()
    {
        QTemporaryDir dir;
        // A folder where the file should be cannot be written, not even by the superuser.
        QVERIFY(QDir(dir.path()).mkdir("preferences.ini"));
        LogCapture log;
        PreferenceStore store(dir.path());
        store.setInteger("SHOP_ID", 3);
        QVERIFY(!store.sync());
        store.setInteger("SHOP_ID", 4);
        QVERIFY(!store.sync());
        QCOMPARE(store.integer("SHOP_ID"), 4);
        // Both syncs fail, but the message may appear only once, while the value 4 set in between
        // stays readable.
        QCOMPARE(log.count("cannot write"), 1);
        QVERIFY(log.all().contains(store.filePath()));
    }
};

// Supplies an application object without a GUI. Its event loop is what lets the delayed write
// happen during QTRY_VERIFY.
QTEST_GUILESS_MAIN(TestPreferenceStore)
#include "test_preference_store.moc"

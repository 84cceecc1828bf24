/*
 * Checks how JSON texts are parsed, read field by field and written back. The optional readers
 * return an empty value for an absent or null field and throw a `RecordError` naming record and
 * key when the type is wrong; `requireBool` refuses an absent field too. Parsing is checked
 * through its outcome: a text either comes back as `toText` writes it, with keys in their first
 * order, or ends in an exception whose message is compared.
 */
#include <QTest>

#include "models/common/json_fields.h"

using json::Json;

namespace {

// A record with one optional integer, which `readList` builds from an element of a list.
struct Item {
    std::optional<std::int64_t> id;
    static Item fromJson(const Json& j)
    {
        json::requireObject(j, "Item");
        return {json::readInteger(j, "Item", "id")};
    }
    Json toJson() const { return Json{{"id", json::write(id)}}; }
};

} // namespace

class TestJsonFields : public QObject {
    Q_OBJECT

private slots:
    void integersTruncateTowardZero_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<qint64>("expected");
        QTest::newRow("integral double") << R"({"n": 12.0})" << qint64(12);
        QTest::newRow("fraction") << R"({"n": 2.9})" << qint64(2);
        QTest::newRow("negative fraction") << R"({"n": -2.9})" << qint64(-2);
        // 2^53 + 1 has no exact double, so an integer read by way of a double would come back as
        // 9007199254740992.
        QTest::newRow("large") << R"({"n": 9007199254740993})" << qint64(9007199254740993);
    }
    void integersTruncateTowardZero()
    {
        QFETCH(QString, text);
        QFETCH(qint64, expected);
        const Json j = json::parse(text.toStdString());
        QCOMPARE(*json::readInteger(j, "R", "n"), expected);
    }

    void absentAndNullAreEmpty()
    {
        // `a` is null and `b` is absent; both count as no value. `readAny` answers with a JSON
        // null instead of an empty optional.
        const Json j = json::parse(R"({"a": null})");
        QVERIFY(!json::readInteger(j, "R", "a"));
        QVERIFY(!json::readText(j, "R", "b"));
        QVERIFY(json::readAny(j, "R", "b").is_null());
        QVERIFY(!json::readList<Item>(j, "R", "a"));
    }

    // Each row's key also picks the reader in the test below, so a row with key `b` is read by
    // `requireBool`.
    void mismatchNamesRecordAndKey_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("key");
        QTest::newRow("text for number") << R"({"n": "12"})" << "n";
        QTest::newRow("number for text") << R"({"t": 12})" << "t";
        QTest::newRow("string for bool") << R"({"b": "true"})" << "b";
        QTest::newRow("object for list") << R"({"l": {}})" << "l";
        // 1e30 is beyond a 64-bit integer: an error, not a clamped number.
        QTest::newRow("overflow") << R"({"n": 1e30})" << "n";
        // An empty object has no `b`, which the required reader reports like a wrong type.
        QTest::newRow("missing required") << R"({})" << "b";
    }
    void mismatchNamesRecordAndKey()
    {
        QFETCH(QString, text);
        QFETCH(QString, key);
        const Json j = json::parse(text.toStdString());
        try {
            if (key == "n")
                json::readInteger(j, "Rec", "n");
            else if (key == "t")
                json::readText(j, "Rec", "t");
            else if (key == "b")
                json::requireBool(j, "Rec", "b");
            else
                json::readList<Item>(j, "Rec", "l");
            QFAIL("no error");
        } catch (const json::RecordError& error) {
            QCOMPARE(QString::fromStdString(error.record()), QString("Rec"));
            QCOMPARE(QString::fromStdString(error.key()), key);
            // The message starts with record and key joined by a point, as in "Rec.n".
            QVERIFY(QString(error.what()).startsWith("Rec." + key));
        }
    }

    // The error carries the inner record and key, `Item` and `id`, while the message adds the path
    // to the element; the index counts from zero, so the second one is [1].
    void listElementErrorsSayWhere()
    {
        const Json j = json::parse(R"({"items": [{"id": 1}, {"id": "x"}]})");
        try {
            json::readList<Item>(j, "Outer", "items");
            QFAIL("no error");
        } catch (const json::RecordError& error) {
            QCOMPARE(QString::fromStdString(error.record()), QString("Item"));
            QCOMPARE(QString::fromStdString(error.key()), QString("id"));
            QVERIFY(QString(error.what()).contains("Outer.items[1]"));
        }
    }

    // A double keeps a decimal point even when whole (0.0, 25.0) and an integer has none; 1e15 is
    // written out in full. NaN has no JSON form and becomes null.
    void textWritesDoublesWithTheDoubleText()
    {
        Json j;
        j["a"] = 0.0;
        j["b"] = 0;
        j["c"] = 1e15;
        j["d"] = std::numeric_limits<double>::quiet_NaN();
        j["e"] = "x\"y";
        j["f"] = Json::array({25.0, false, nullptr});
        QCOMPARE(QString::fromStdString(json::toText(j)),
                 QString("{\"a\":0.0,\"b\":0,\"c\":1000000000000000.0,\"d\":null,\"e\":\"x\\\"y\","
                         "\"f\":[25.0,false,null]}"));
    }

    // Sorted keys would come out as a, m, z.
    void keyOrderIsKept()
    {
        const Json j = json::parse(R"({"z": 1, "a": 2, "m": 3})");
        QCOMPARE(QString::fromStdString(json::toText(j)), QString(R"({"z":1,"a":2,"m":3})"));
    }

    // Texts a hostile server could send: each is refused as malformed, or read whole, never a crash.
    void hostileTexts_data()
    {
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<QString>("expected"); // the text written back, or the start of the error
        // A depth of 3 gives [[[]]].
        const auto nested = [](int depth) {
            return QByteArray(depth, '[') + QByteArray(depth, ']');
        };
        const auto nestedIn = [](int depth) {
            return "{\"vat_label\":" + QByteArray(depth, '[') + QByteArray(depth, ']') + "}";
        };
        const QByteArray deepest = nested(int(json::kMaxNesting));
        QTest::newRow("nesting at the limit") << deepest << QString::fromLatin1(deepest);
        QTest::newRow("one level beyond the limit")
            << nested(int(json::kMaxNesting) + 1) << "[json.exception.nesting]";
        QTest::newRow("20 000 arrays in a field") << nestedIn(20000) << "[json.exception.nesting]";
        // The objects are not closed, yet the error is about nesting: the limit is met before the
        // end of the text.
        QTest::newRow("20 000 objects") << QByteArray("{\"a\":").repeated(20000) << "[json.exception.nesting]";
        QTest::newRow("repeated key keeps its first place and last value")
            << QByteArray(R"({"a":1,"b":2,"a":{"c":3}})") << R"({"a":{"c":3},"b":2})";
        // Same rule with 18 distinct keys: `k1` stays second and takes "x".
        QTest::newRow("repeated key among many")
            << QByteArray(R"({"k0":0,"k1":1,"k2":2,"k3":3,"k4":4,"k5":5,"k6":6,"k7":7,"k8":8,"k9":9,)"
                          R"("k10":10,"k11":11,"k12":12,"k13":13,"k14":14,"k15":15,"k16":16,"k17":17,"k1":"x"})")
            << R"({"k0":0,"k1":"x","k2":2,"k3":3,"k4":4,"k5":5,"k6":6,"k7":7,"k8":8,"k9":9,)"
               R"("k10":10,"k11":11,"k12":12,"k13":13,"k14":14,"k15":15,"k16":16,"k17":17})";
        // After a nested list or object closes, the keys that follow must land in the outer object
        // again.
        QTest::newRow("lists and objects before later keys")
            << QByteArray(R"({"p":[{"x":1}],"q":{"y":[2]},"r":3,"s":4,"t":[5]})")
            << R"({"p":[{"x":1}],"q":{"y":[2]},"r":3,"s":4,"t":[5]})";
        // Only the start of the message is given, which leaves out the error's number.
        QTest::newRow("number beyond a double") << QByteArray(R"({"p":1e400})") << "[json.exception.out_of_range";
        QTest::newRow("markup is only text")
            << QByteArray(R"({"m":"<img src='http://other-host/pixel.png'>"})")
            << R"({"m":"<img src='http://other-host/pixel.png'>"})";
        QTest::newRow("trailing bytes") << QByteArray(R"({"a":1} x)") << "[json.exception.parse_error";
    }
    void hostileTexts()
    {
        QFETCH(QByteArray, text);
        QFETCH(QString, expected);
        QString result;
        try {
            result = QString::fromStdString(json::toText(json::parse(text.toStdString())));
        } catch (const Json::exception& error) {
            // A refused text puts its error message where the written text would be, so one
            // comparison serves both cases.
            result = QString::fromUtf8(error.what());
        }
        QVERIFY2(result.startsWith(expected), qPrintable(result.left(200)));
    }

    // An object of 80 000 keys keeps their order and finds each. An insertion-ordered object looks its
    // keys up one by one, which made reading this take minutes: bench_reply_parsing measures how the
    // time grows with the keys.
    void manyKeysKeepTheirOrder()
    {
        constexpr int keys = 80000;
        std::string text = "{";
        // Keys run downwards from k80000 with value 0 to k1 with 79999, so insertion order differs
        // from sorted order.
        for (int i = 0; i < keys; ++i)
            text += (i ? ",\"k" : "\"k") + std::to_string(keys - i) + "\":" + std::to_string(i);
        text += "}";
        const Json j = json::parse(text);
        QCOMPARE(j.size(), size_t(keys));
        QCOMPARE(j.begin().key(), std::string("k80000"));
        QCOMPARE(j.back().get<int>(), keys - 1);
        QCOMPARE(j.at("k1").get<int>(), keys - 1);
    }
};

QTEST_GUILESS_MAIN(TestJsonFields)
#include "test_json_fields.moc"

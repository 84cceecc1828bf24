#include <QTest>

#include "models/common/json_fields.h"

using json::Json;

namespace {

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
        const Json j = json::parse(R"({"a": null})");
        QVERIFY(!json::readInteger(j, "R", "a"));
        QVERIFY(!json::readText(j, "R", "b"));
        QVERIFY(json::readAny(j, "R", "b").is_null());
        QVERIFY(!json::readList<Item>(j, "R", "a"));
    }

    void mismatchNamesRecordAndKey_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("key");
        QTest::newRow("text for number") << R"({"n": "12"})" << "n";
        QTest::newRow("number for text") << R"({"t": 12})" << "t";
        QTest::newRow("string for bool") << R"({"b": "true"})" << "b";
        QTest::newRow("object for list") << R"({"l": {}})" << "l";
        QTest::newRow("overflow") << R"({"n": 1e30})" << "n";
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
            QVERIFY(QString(error.what()).startsWith("Rec." + key));
        }
    }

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

    void keyOrderIsKept()
    {
        const Json j = json::parse(R"({"z": 1, "a": 2, "m": 3})");
        QCOMPARE(QString::fromStdString(json::toText(j)), QString(R"({"z":1,"a":2,"m":3})"));
    }
};

QTEST_GUILESS_MAIN(TestJsonFields)
#include "test_json_fields.moc"

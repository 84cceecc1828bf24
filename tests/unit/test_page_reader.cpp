/*
 * Checks that two ways of reading a reply page agree: Page::fromText on the raw text, and
 * json::parse followed by Page::fromJson. Both run inside outcome, which turns a page or an
 * exception into one string, so results and errors compare alike. A data row holds the reply text
 * and the kind of outcome expected; checkBothReaders compares the two strings first, then the
 * kind. A change of error text or nesting limit on one side therefore shows up as a mismatch.
 */
#include <QTest>

#include <string>

#include "models/common/page_reader.h"
#include "models/customer/customer.h"
#include "models/product/product.h"

namespace {

// What a reader made of a text, as one comparable line.
template <class Read> std::string outcome(Read read)
{
    // The page goes back through toJson, so two reads are equal when their whole serialised pages
    // match. A record error keeps its record, key and message, so failing at another key counts as
    // a difference.
    try {
        return "ok " + json::toText(read().toJson());
    } catch (const json::RecordError& error) {
        return std::string("record ") + error.record() + " | " + error.key() + " | " + error.what();
    } catch (const json::NotAnObject&) {
        return "not an object";
    } catch (const json::NestingTooDeep&) {
        return "nesting";
    } catch (const json::Json::exception&) {
        return "malformed";
    }
}

// The page read by decoding the document and reading it, the way every other reply is read.
template <class Page> std::string throughDocument(const std::string& text)
{
    return outcome([&] {
        const json::Json document = json::parse(text);
        // The kind of the top value is checked after parsing, so broken or too deeply nested text
        // is reported as such even when its top value is not an object.
        if (!document.is_object())
            throw json::NotAnObject();
        return Page::fromJson(document);
    });
}

template <class Page> std::string streamed(const std::string& text)
{
    return outcome([&] { return Page::fromText(text); });
}

// Both readers agree on the text, and their outcome is of the expected kind.
template <class Page> void checkBothReaders(const QString& text, const QString& expected)
{
    const std::string utf8 = text.toStdString();
    const std::string read = streamed<Page>(utf8);
    QCOMPARE(read, throughDocument<Page>(utf8));
    // The prefix tells only the kind; which record and key failed is pinned by the comparison
    // above. The full outcome is printed on failure.
    QVERIFY2(read.starts_with(expected.toStdString()), read.c_str());
}

std::string nested(int levels, const std::string& inner)
{
    // Parentheses pick the count-and-character constructor; nested(2, "1") gives [[1]].
    return std::string(static_cast<size_t>(levels), '[') + inner + std::string(static_cast<size_t>(levels), ']');
}

// Escapes in a plain literal: a backslash before a quote inside a raw one misleads moc.
const char* const kFullProduct =
    "{\"id\": 7, \"uom_id\": 1, \"unit_count\": 2, \"discount\": \"5\", \"uom_name\": \"Units\","
    " \"to_weight\": false, \"barcode\": \"4006381333931\", \"pos_categ_id\": [3, \"Drinks \\\"cold\\\"\"],"
    " \"image_url\": \"/img/7.png\", \"price_tax_inclusive\": \"2.30\", \"price_tax_exclusive\": \"2.00\","
    " \"unitTax\": \"0.30\", \"unit_price\": \"2.00\", \"lst_price\": \"2.00\","
    " \"display_name\": \"Cr\u00e8me br\\u00fbl\u00e9e 100g\", \"default_code\": \"PRD-0007\"}";

} // namespace

class TestPageReader : public QObject {
    Q_OBJECT

private slots:
    // Every text reads to the same page, or fails with the same error, as through the document.
    void productPagesReadAsThroughTheDocument_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("expected"); // the kind of outcome, so both readers cannot fail alike
        // The literal holds è and é as raw UTF-8 but û as a JSON escape, so both ways of writing a
        // letter are read.
        const QString full = QString::fromUtf8(kFullProduct);
        // arg with two values fills both places in one pass, so a percent sign inside the records
        // is not taken for a placeholder.
        const auto page = [](const QString& products, const QString& rest = QString()) {
            return QStringLiteral(R"({"success": true, "message": "ok", "responseCode": 200, "products": [%1],)"
                                  R"( "product_count": 45%2})")
                .arg(products, rest);
        };
        QTest::newRow("full records") << page(full + ", " + full) << "ok";
        QTest::newRow("keys in any order, unknown keys nested")
            << R"({"extra": {"a": [1, {"b": null}]}, "product_count": 2, "products": [{"default_code": "X",)"
               R"( "more": [[{}]], "id": 3.9, "unit_count": null, "pos_categ_id": {"k": [1, 2]}}], "success": true})"
            << "ok";
        QTest::newRow("no list, null count") << R"({"success": false, "product_count": null})" << "ok";
        QTest::newRow("null list") << R"({"products": null})" << "ok";
        QTest::newRow("empty list") << page("") << "ok";
        // The last of repeated keys counts, so a wrong value must not fail the page while a later
        // one may still replace it: "bad" is followed by 4 and the page reads.
        QTest::newRow("repeated key keeps the last value")
            << R"({"products": [{"id": "bad", "id": 4, "display_name": 5, "display_name": "Tea"}]})" << "ok";
        QTest::newRow("repeated list keeps the last one") << R"({"products": [7], "products": [{"id": 1}]})" << "ok";
        QTest::newRow("good list then null") << R"({"products": [{"id": 1}], "products": null})" << "ok";
        // 9223372036854775807 is the largest signed 64-bit value and reads; 18446744073709551615,
        // the largest unsigned one, is used further down and must be refused, not wrapped to -1.
        QTest::newRow("unsigned in range") << R"({"products": [{"id": 9223372036854775807}]})" << "ok";
        QTest::newRow("a good value then a wrong one")
            << R"({"products": [{"id": 4, "id": "bad"}]})" << "record";
        QTest::newRow("wrong kind in the second record")
            << page(full + R"(, {"id": 8, "display_name": 12})") << "record";
        QTest::newRow("two wrong values: the first read is reported")
            << page(R"({"display_name": 12, "id": "x"})") << "record";
        QTest::newRow("the first failing record is reported")
            << page(R"({"id": 1}, {"barcode": 5}, {"id": "x"}, 4)") << "record";
        QTest::newRow("record is a number") << page("1") << "record";
        QTest::newRow("record is a list") << page("[]") << "record";
        QTest::newRow("record is null") << page("null") << "record";
        QTest::newRow("list is an object") << R"({"products": {"id": 1}})" << "record";
        QTest::newRow("list is text") << R"({"products": "none"})" << "record";
        QTest::newRow("unit count out of range") << page(R"({"unit_count": 1e30})") << "record";
        QTest::newRow("unsigned out of range") << page(R"({"id": 18446744073709551615})") << "record";
        // The text has the bad record first and the bad responseCode after it; the raw-text reader
        // has to report the same one as the document path, whichever it met first.
        QTest::newRow("page keys fail before records")
            << R"({"products": [{"id": "x"}], "responseCode": "200"})" << "record";
        QTest::newRow("count fails after records") << R"({"product_count": "45", "products": [5]})" << "record";
        QTest::newRow("wrong message") << R"({"message": ["a"], "success": "yes"})" << "record";
        // Dropping the final brace leaves the wrong id in place. Broken text has to win, so a
        // wrong value cannot be reported before the end of the text is reached.
        QTest::newRow("malformed after a wrong value") << page(R"({"id": "x"})").chopped(1) << "malformed";
        QTest::newRow("trailing text") << page(full) + " x" << "malformed";
        QTest::newRow("empty") << "" << "malformed";
        QTest::newRow("top value a list") << "[{\"products\": []}]" << "not an object";
        QTest::newRow("top value text") << "\"page\"" << "not an object";
        // The page, the list and the record are three levels; the rest is the field's own.
        QTest::newRow("deepest allowed nesting")
            << page(QStringLiteral(R"({"to_weight": %1})").arg(QString::fromStdString(nested(61, "1")))) << "ok";
        QTest::newRow("one level too deep")
            << page(QStringLiteral(R"({"to_weight": %1})").arg(QString::fromStdString(nested(62, "1"))))
            << "nesting";
        QTest::newRow("too deep under an unknown key")
            << QStringLiteral(R"({"x": %1})").arg(QString::fromStdString(nested(64, ""))) << "nesting";
        QTest::newRow("too deep in a top list") << QString::fromStdString(nested(65, "")) << "nesting";
    }
    void productPagesReadAsThroughTheDocument()
    {
        QFETCH(QString, text);
        QFETCH(QString, expected);
        checkBothReaders<ProductResponse>(text, expected);
    }

    void customerPagesReadAsThroughTheDocument_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("expected");
        // property_product_pricelist is the number 2 here and reads; the next row has it as the
        // text "2", which is a record error.
        QTest::newRow("records")
            << R"({"success": true, "customer_count": 2, "customers": [{"id": 1, "name": "Ana Núñez",)"
               R"( "state_id": [4, "Porto"], "country_id": false, "property_product_pricelist": 2, "zip": "4000",)"
               R"( "property_account_position_id": null, "email": "ana@example.com", "sync_status": "synced"},)"
               R"( {"id": 2, "name": "Bo"}]})"
            << "ok";
        QTest::newRow("wrong price list") << R"({"customers": [{"id": 1, "property_product_pricelist": "2"}]})"
                                          << "record";
    }
    void customerPagesReadAsThroughTheDocument()
    {
        QFETCH(QString, text);
        QFETCH(QString, expected);
        checkBothReaders<CustomerResponse>(text, expected);
    }
};

QTEST_GUILESS_MAIN(TestPageReader)
#include "test_page_reader.moc"

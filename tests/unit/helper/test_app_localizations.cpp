/*
 * Tests the translation tables and the functions that pick a language, without opening a window.
 * One group reads the shipped language files directly and compares them with a fixed key list.
 * Another feeds small fixture files to AppLocalizations to pin down what translate() returns for
 * odd values and after a failed load. The rest covers the delegate, which accepts or loads a
 * language, and the free functions that settle the language and text direction of a run. Each test
 * builds its own objects, so no table carries over from one test to the next.
 */
#include "helper/app_localization_delegate.h"
#include "helper/app_localizations.h"

#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QTest>

#include <algorithm>

namespace {

// Every key the screens look up; each language file must hold exactly these.
const QStringList& screenKeys() {
    // Built on the first call and kept, so the returned reference stays valid and the loops below
    // can call this for each key without rebuilding the list. Order does not matter, but spelling
    // and case do.
    static const QStringList keys{
        "addedToCart",
        "addNewCustomer",
        "amount",
        "amountPaidByCustomer",
        "amountReturned",
        "amtToBePaid",
        "barcodeNotInCatalogue",
        "cancel",
        "cartPage",
        "cashPayments",
        "cataloguePageFailed",
        "change",
        "changeCashier",
        "changePriceList",
        "clearAll",
        "close",
        "closeSession",
        "closingControl",
        "coinsBills",
        "confirm",
        "continueSelling",
        "counted",
        "country",
        "customer",
        "customerAccount",
        "customerDetails",
        "date",
        "del",
        "deleteHoldCart",
        "difference",
        "disc",
        "discard",
        "discount",
        "discounts",
        "documentNotPrinted",
        "done",
        "edit",
        "editCustomer",
        "enterPin",
        "emailPlaceholder",
        "emptyCart",
        "error",
        "expected",
        "holdCart",
        "holdCartDetailsPage",
        "holdCartNotStored",
        "invoice",
        "keepSessionOpen",
        "localDataDamaged",
        "logout",
        "makePayment",
        "newOrder",
        "newTitle",
        "noCustomerFound",
        "noHoldCartItems",
        "noOrders",
        "noProducts",
        "notes",
        "offline",
        "online",
        "opening",
        "openingCash",
        "openingCashControl",
        "openSession",
        "order",
        "orderDetails",
        "orderId",
        "orderNotStored",
        "orderStaysOffline",
        "offlineOrdersOnLogout",
        "paperA4",
        "paperLetter",
        "passwordPlaceholder",
        "payment",
        "paymentDetails",
        "paymentMethod",
        "paymentSummary",
        "pleaseEnterEmail",
        "pleaseEnterName",
        "pleaseEnterPhone",
        "pleaseFillField",
        "pleaseSelectCustomer",
        "preparingPOS",
        "price",
        "printDocument",
        "productDetails",
        "promptBarcode",
        "promptCity",
        "promptEmail",
        "promptName",
        "promptPhone",
        "promptPostcode",
        "promptStreet",
        "promptTax",
        "qty",
        "quantity",
        "receiptPrinted",
        "receiptPrinterNotAnswering",
        "receiptPrinterOutOfPaper",
        "receiptPrinterUnreachable",
        "resume",
        "returnAmount",
        "saveDocument",
        "search",
        "searchIndexProgress",
        "selectCustomer",
        "selectDateRange",
        "selectOnePaymentOption",
        "shopList",
        "somethingWentWrong",
        "storeWriteFailed",
        "sunmiPrint",
        "syncOrder",
        "taxes",
        "tenderedAmountLessThanAmt",
        "stillDue",
        "invalidCashAmount",
        "invalidCoinCount",
        "cashControl",
        "cashiers",
        "closeSessionQuestion",
        "closedAt",
        "closingNotes",
        "customerNotSaved",
        "endOfDayReport",
        "enterValidAmount",
        "expectedCash",
        "grossSales",
        "interimReport",
        "localDataCarriedOver",
        "netSales",
        "notUploaded",
        "openFolder",
        "openedAt",
        "openingNotes",
        "orderRefused",
        "orderSavedOffline",
        "ordersCount",
        "paperRoll58",
        "paperRoll80",
        "paymentTotals",
        "receiptSavedTo",
        "reportNotPrinted",
        "reportNotSaved",
        "reportPrinted",
        "reportSaved",
        "sales",
        "scaleLabelCheckDigit",
        "scaleLabelNotWeighed",
        "scaleLabelUnknownCode",
        "serverUnreachable",
        "session",
        "shop",
        "total",
        "totalAmount",
        "totalAmountToBePaid",
        "tryAgain",
        "unitPrice",
        "user",
        "wantToHoldThisCart",
        "wantToLogout",
        "withLabel",
        "wrongPin",
        "yes",
        // The keyboard's help and tooltips.
        "keysHelpTitle",
        "keyHelp",
        "keySearch",
        "keyCustomer",
        "keyPayment",
        "keyHold",
        "keyDigits",
        "keyDelete",
        "keyQty",
        "keyDisc",
        "keyPrice",
        "keyMethod",
        "keyExact",
        "keyPay",
        "keySearchCustomers",
        "keyMove",
        "keyDone",
        "keyResults",
        "keyAddResult",
        "keyBack",
        "keyTooltip",
        "keyCapEsc",
        "keyCapEnter",
        "keyCapBackspace",
        "keyCapNum",
    };
    return keys;
}

// POS_TEST_DATA_DIR has to be a string literal set by the build, because it is joined to
// "/languages/" at compile time. fixture("array.json") gives that directory followed by
// /languages/array.json.
QString fixture(const char* name) {
    return QStringLiteral(POS_TEST_DATA_DIR "/languages/") + QLatin1String(name);
}

} // namespace

// Qt Test runs the private slots in order of declaration and pairs a slot with its rows by the
// _data suffix. Renaming a test without its _data partner leaves QFETCH with no data.
class TestAppLocalizations : public QObject {
    Q_OBJECT

private slots:
    void languageFileHoldsEveryKeyAsText_data();
    void languageFileHoldsEveryKeyAsText();
    void translate_data();
    void translate();
    void translateBeforeLoadGivesKey();
    void failedLoadKeepsTableAndSaysWhy_data();
    void failedLoadKeepsTableAndSaysWhy();
    void loadUsesLanguageOfLocale();
    void isSupported_data();
    void isSupported();
    void delegateLoad();
    void resolveLocaleIsAlwaysEnglish_data();
    void resolveLocaleIsAlwaysEnglish();
    void forcedLanguage_data();
    void forcedLanguage();
};

// The codes are listed by hand, so a newly shipped language is checked only once it gets a row
// here.
void TestAppLocalizations::languageFileHoldsEveryKeyAsText_data() {
    QTest::addColumn<QString>("code");
    for (const char* code : {"en", "ar", "es", "fr", "de", "it", "zh"})
        QTest::newRow(code) << QString::fromLatin1(code);
}

// Reads the JSON itself instead of going through translate(), which would hide the mistakes looked
// for here: it answers a missing key with the key and turns a number into text.
void TestAppLocalizations::languageFileHoldsEveryKeyAsText() {
    QFETCH(QString, code);
    QFile file(AppLocalizations::languageFilePath(code));
    QVERIFY2(file.open(QIODevice::ReadOnly), qPrintable(file.fileName() + ": " + file.errorString()));
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(file.readAll(), &error);
    // A parse error leaves a null document, which is not an object either, so this one check stops
    // both broken JSON and a file with an array at the top.
    QVERIFY2(document.isObject(), qPrintable(error.errorString()));
    const QJsonObject table = document.object();

    // Keys are collected before anything is verified, so one run names all the missing ones
    // instead of stopping at the first. A file with "yess" in place of "yes" has one entry in each
    // list, but the missing check fails first and ends the row.
    QStringList missing;
    for (const QString& key : screenKeys()) {
        if (!table.contains(key))
            missing << key;
    }
    QStringList extra;
    for (const QString& key : table.keys()) {
        if (!screenKeys().contains(key))
            extra << key;
    }
    QVERIFY2(missing.isEmpty(), qPrintable("missing: " + missing.join(", ")));
    QVERIFY2(extra.isEmpty(), qPrintable("unknown: " + extra.join(", ")));

    // A value of 42, null or "  " fails here, with its key as the message.
    for (auto it = table.begin(); it != table.end(); ++it) {
        QVERIFY2(it->isString() && !it->toString().trimmed().isEmpty(), qPrintable(it.key()));
    }
}

// The keys refer to entries in mixed_values.json, so that fixture and these rows must change
// together. Plain literals can be streamed because the columns are declared as QString.
void TestAppLocalizations::translate_data() {
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("expected");
    QTest::newRow("text") << "yes"
                          << "Yes";
    // The screens do use this key, but the fixture has to lack it: giving it another text there
    // would break this row.
    QTest::newRow("missing key") << "cancel"
                                 << "cancel";
    // A null counts as no translation and falls back to the key, just like an absent entry.
    QTest::newRow("null value") << "nothing"
                                << "nothing";
    QTest::newRow("integer") << "count"
                             << "42";
    QTest::newRow("double keeps its fraction") << "ratio"
                                               << "3.0";
    QTest::newRow("boolean") << "flag"
                             << "true";
    // Nested values come back as compact JSON, with no spaces or line breaks.
    QTest::newRow("object") << "nested"
                            << R"({"a":[1,"b"]})";
    QTest::newRow("non-latin text") << "arabic" << QStringLiteral("نعم");
}

// The path given to load() selects the table here, not the "en" passed to the constructor.
void TestAppLocalizations::translate() {
    QFETCH(QString, key);
    QFETCH(QString, expected);
    AppLocalizations localizations(QStringLiteral("en"));
    QVERIFY(localizations.load(fixture("mixed_values.json")));
    QVERIFY(localizations.isLoaded());
    QCOMPARE(localizations.translate(key), expected);
}

void TestAppLocalizations::translateBeforeLoadGivesKey() {
    const AppLocalizations localizations(QStringLiteral("en"));
    QVERIFY(!localizations.isLoaded());
    QCOMPARE(localizations.translate(QStringLiteral("logout")), QStringLiteral("logout"));
}

// Each reason is a regular expression: the escaped dot matches the one in the file name, and .*
// allows any text between the name and the cause. The warning must therefore name the file first
// and then say what went wrong.
void TestAppLocalizations::failedLoadKeepsTableAndSaysWhy_data() {
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("reason");
    QTest::newRow("missing file") << fixture("absent.json") << "absent\\.json.*No such file";
    QTest::newRow("not an object") << fixture("array.json") << "array\\.json.*array instead of an object";
    QTest::newRow("broken JSON") << fixture("truncated.json") << "truncated\\.json.*not valid JSON";
}

// Runs the same bad file against an empty object and a filled one. load() may replace the table
// only after the new file has proved readable, otherwise the second half loses its texts.
void TestAppLocalizations::failedLoadKeepsTableAndSaysWhy() {
    QFETCH(QString, path);
    QFETCH(QString, reason);

    AppLocalizations fresh(QStringLiteral("en"));
    // Must come before the call that logs. It covers one message only, and the test also fails if
    // that message never arrives, so the second load needs its own.
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(reason));
    QVERIFY(!fresh.load(path));
    QVERIFY(!fresh.isLoaded());
    QCOMPARE(fresh.translate(QStringLiteral("yes")), QStringLiteral("yes"));

    AppLocalizations loaded(QStringLiteral("en"));
    QVERIFY(loaded.load(fixture("mixed_values.json")));
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(reason));
    QVERIFY(!loaded.load(path));
    // Only the capital tells the cases apart: "Yes" comes from the table loaded earlier, while
    // "yes" would be the key returned by an emptied one.
    QCOMPARE(loaded.translate(QStringLiteral("yes")), QStringLiteral("Yes"));
}

// The constructor reduces de_DE to de, and load() without a path takes the file of that code. "Ja"
// shows that the German table was really read.
void TestAppLocalizations::loadUsesLanguageOfLocale() {
    AppLocalizations german(QStringLiteral("de_DE"));
    QCOMPARE(german.languageCode(), QStringLiteral("de"));
    QVERIFY(german.load());
    QCOMPARE(german.translate(QStringLiteral("yes")), QStringLiteral("Ja"));
}

// Only bare language codes pass. Unlike the AppLocalizations constructor, isSupported() does not
// cut off a country, whether joined by an underscore or a hyphen.
void TestAppLocalizations::isSupported_data() {
    QTest::addColumn<QString>("locale");
    QTest::addColumn<bool>("supported");
    QTest::newRow("en") << "en" << true;
    QTest::newRow("de") << "de" << true;
    QTest::newRow("zh") << "zh" << true;
    QTest::newRow("en_US carries a country") << "en_US" << false;
    QTest::newRow("en-US carries a country") << "en-US" << false;
    QTest::newRow("pt is not shipped") << "pt" << false;
    QTest::newRow("empty") << "" << false;
}

void TestAppLocalizations::isSupported() {
    QFETCH(QString, locale);
    QFETCH(bool, supported);
    QCOMPARE(ApplicationLocalizationDelegate::isSupported(locale), supported);
}

void TestAppLocalizations::delegateLoad() {
    const auto english = ApplicationLocalizationDelegate::load(QStringLiteral("en"));
    QVERIFY(english);
    QCOMPARE(english->locale(), QStringLiteral("en"));
    QCOMPARE(english->translate(QStringLiteral("logout")), QStringLiteral("Log out"));

    // No file for the language: no translations object, so screens show empty texts.
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("pt\\.json"));
    QVERIFY(!ApplicationLocalizationDelegate::load(QStringLiteral("pt")));

    // The answer stays false even after the failed load just above.
    QVERIFY(!ApplicationLocalizationDelegate::shouldReload());
}

void TestAppLocalizations::resolveLocaleIsAlwaysEnglish_data() {
    QTest::addColumn<QString>("deviceLocale");
    QTest::newRow("ar") << "ar";
    QTest::newRow("de_DE") << "de_DE";
    QTest::newRow("en_GB") << "en_GB";
    QTest::newRow("unknown") << "xx_YY";
    QTest::newRow("empty") << "";
}

void TestAppLocalizations::resolveLocaleIsAlwaysEnglish() {
    QFETCH(QString, deviceLocale);
    QCOMPARE(resolveLocale(deviceLocale, declaredLanguages()), QStringLiteral("en"));
    // English wins even when the list offered does not contain it, so the result depends on
    // neither argument.
    QCOMPARE(resolveLocale(deviceLocale, {QStringLiteral("fr")}), QStringLiteral("en"));
}

void TestAppLocalizations::forcedLanguage_data() {
    QTest::addColumn<QString>("forced");
    QTest::addColumn<QString>("language");
    QTest::addColumn<bool>("rightToLeft");
    QTest::newRow("nothing forced") << "" << "en" << false;
    QTest::newRow("Arabic") << "ar" << "ar" << true;
    QTest::newRow("Chinese") << "zh" << "zh" << false;
    QTest::newRow("German") << "de" << "de" << false;
    // Hebrew is written right to left, but the run falls back to English, so the expected
    // direction is left to right.
    QTest::newRow("undeclared") << "he" << "en" << false;
}

void TestAppLocalizations::forcedLanguage() {
    QFETCH(QString, forced);
    QFETCH(QString, language);
    QFETCH(bool, rightToLeft);
    QCOMPARE(runLanguage(forced), language);
    // Direction is asked of the language the run ended up with, not of the forced one; the
    // comparison above has already shown the two sides agree on it.
    QCOMPARE(isRightToLeft(language), rightToLeft);
}

// Starts a core application only, so no display is needed. The moc include has to follow because
// the Q_OBJECT class is defined in this source file and not in a header.
QTEST_GUILESS_MAIN(TestAppLocalizations)
#include "test_app_localizations.moc"

/*
 * Pins the names and default levels of the logging categories, then checks that a filter rule for
 * one category leaves another alone. The table in categories() pairs a category with its expected
 * name and drives defaultLevels, one row per entry, so a new category needs a line there to be
 * covered.
 */
#include <QTest>

#include <vector>

#include "utils/log.h"

// The categories' names are what logging rules and the package test write; their debug lines (whole
// records, customers' details, a translation look-up at every redraw) stay off unless a rule asks.
namespace {

// Holds a reference because a QLoggingCategory cannot be copied.
struct Named {
    const QLoggingCategory& category;
    const char* name;
};

const std::vector<Named>& categories()
{
    static const std::vector<Named> all = {
        {lcPrefs(), "pos.prefs"},
        {lcDatabase(), "pos.database"},
        {lcApi(), "pos.api"},
        {lcTranslations(), "pos.translations"},
        {lcNavigator(), "pos.navigator"},
        {lcAppState(), "pos.state"},
        {lcCart(), "pos.cart"},
        {lcBackground(), "pos.background"},
        {lcStartup(), "pos.startup"},
        {lcLogin(), "pos.login"},
        {lcShop(), "pos.shop"},
        {lcCatalogue(), "pos.catalogue"},
        {lcCustomerForm(), "pos.customerform"},
        {lcCustomerText(), "pos.customertext"},
        {lcSelling(), "pos.selling"},
        {lcConnectivity(), "pos.connectivity"},
        {lcPayment(), "pos.payment"},
        {lcUpload(), "pos.orders.upload"},
        {lcConfirm(), "pos.confirm"},
        {lcReceipt(), "pos.receipt"},
        {lcCashClose(), "pos.cashclose"},
        {lcCashCount(), "pos.cashcount"},
        {lcReport(), "pos.report"},
        {lcSpeech(), "pos.speech"},
        {lcApp(), "pos.app"},
    };
    return all;
}

} // namespace

class TestLogCategories : public QObject {
    Q_OBJECT

private slots:
    void defaultLevels_data()
    {
        QTest::addColumn<int>("index");
        // The rows carry an index into the table, since Named is not registered as a type for test
        // data columns.
        for (std::size_t i = 0; i < categories().size(); ++i)
            QTest::newRow(categories()[i].name) << static_cast<int>(i);
    }

    void defaultLevels()
    {
        QFETCH(int, index);
        const Named& named = categories().at(static_cast<std::size_t>(index));
        QCOMPARE(QByteArray(named.category.categoryName()), QByteArray(named.name));
        // These levels hold while no filter rule is in force, so a test that sets a rule has to
        // take it back.
        QVERIFY(!named.category.isDebugEnabled());
        QVERIFY(named.category.isInfoEnabled());
        QVERIFY(named.category.isWarningEnabled());
    }

    // A rule turns one category's debug lines on and leaves the others off.
    void aRuleTurnsDebugOn()
    {
        QLoggingCategory::setFilterRules(QStringLiteral("pos.navigator.debug=true"));
        const bool navigator = lcNavigator().isDebugEnabled();
        const bool translations = lcTranslations().isDebugEnabled();
        // Both flags are read before this reset and checked after it: a failing QVERIFY returns at
        // once and would otherwise leave the rule active.
        QLoggingCategory::setFilterRules(QString());
        QVERIFY(navigator);
        QVERIFY(!translations);
    }
};

QTEST_GUILESS_MAIN(TestLogCategories)
#include "test_log_categories.moc"

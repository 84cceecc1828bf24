// The closing of a day as a cashier meets it: the coin count, the counted field, a refusal, the
// question before closing, and the interim report.
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QQuickItem>
#include <QQuickStyle>
#include <QTest>

#include <memory>

#include "../app_scene.h"
#include "customWidgets/message_bar.h"
#include "customWidgets/navigator.h"
#include "models/common/json_fields.h"
#include "screens/balanceScreen/cash_close_data.h"
#include "screens/balanceScreen/cash_close_variant.h"
#include "screens/common/pages.h"
#include "screens/login/login_key.h"
#include "session_fixture.h"
#include "state/run_currency.h"

namespace {

// The server counted 120 of the 150 it expects.
constexpr const char* kCountedBefore = R"({"success": true,
  "payment_input": {"1": {"counted": 120.0, "difference": -30.0, "available_coins":
      [{"id": 10, "value": 50.0, "name": "50 Bill"}]}},
  "default_cash_details": {"name": "Cash", "amount": 150.0, "opening": 100.0, "payment_amount": 50.0}})";

} // namespace

class TestClosingDay : public QObject {
    Q_OBJECT

    std::unique_ptr<SessionFixture> fixture;
    std::unique_ptr<AppScene> scene;

    QQuickItem* find(const QString& name) const { return scene->find(name); }
    QQuickItem* find(const char* name) const { return find(QString::fromLatin1(name)); }

    void tap(const char* name)
    {
        QTRY_VERIFY2(shown(find(name)), name);
        scene->click(find(name));
    }

    void typeInto(const char* name, const QString& text)
    {
        tap(name);
        QTRY_VERIFY2(find(name)->hasActiveFocus(), name);
        QTest::keyClick(scene->window.get(), Qt::Key_A, Qt::ControlModifier);
        if (text.isEmpty())
            QTest::keyClick(scene->window.get(), Qt::Key_Backspace);
        scene->type(text);
    }

    // Popups are objects of the page, not items of the scene.
    static QObject* popup(const char* name)
    {
        return Navigator::instance().currentItem()->findChild<QObject*>(QString::fromLatin1(name));
    }

    static bool popupOpen(const char* name)
    {
        QObject* found = popup(name);
        return found && found->property("opened").toBool();
    }

    // Gone, its exit included, so taps reach the page again.
    static bool popupGone(const char* name)
    {
        QObject* found = popup(name);
        return !found || !found->property("visible").toBool();
    }

    // With POS_SHOT_DIR set, what the cashier sees is kept there as PNG files to look at.
    void shot(const char* what) const
    {
        const QString folder = qEnvironmentVariable("POS_SHOT_DIR");
        if (folder.isEmpty())
            return;
        QTest::qWait(400); // the popups' entrance
        scene->window->grabWindow().save(QStringLiteral("%1/%2-%3.png").arg(folder, QString::fromLatin1(what),
                                                                            QString::fromLatin1(QTest::currentDataTag())));
    }

    const demo::Json& statements() const { return fixture->server->state().recorder.cashStatements(); }

    void open(CashClose figures, int width = 900, int height = 800)
    {
        scene = std::make_unique<AppScene>();
        QVERIFY(scene->start(fixture->dataDir.path(), width, height, "shopSelectionPage"));
        RunCurrency::instance().set(QStringLiteral("$"), QStringLiteral("before"));
        QVERIFY(Navigator::instance().push(Pages::ClosingBalance,
                                           {{QStringLiteral("cashClose"), QVariant::fromValue(figures)}}));
        QVERIFY(AppScene::waitForPage("closingBalancePage"));
    }

    void openFromServer(int width = 900, int height = 800)
    {
        const std::optional<CashClose> figures = QCoro::waitFor(getCashCloseData(1));
        QVERIFY(figures);
        open(*figures, width, height);
    }

    void openWith(const char* reply) { open(CashClose::fromJson(json::parse(reply))); }

private slots:
    void initTestCase() { QQuickStyle::setStyle(QStringLiteral("Material")); }

    void init()
    {
        fixture = std::make_unique<SessionFixture>();
        MySharedPref prefs;
        prefs.setLoginKey(makeLoginKey("demo", "demo"));
        prefs.setIsLoggedIn();
        prefs.setConfigId(1);
        MessageBar::instance().hide();
    }

    void cleanup()
    {
        scene.reset();
        fixture.reset();
    }

    // Every coin and bill the back office offers is named whole, on a wide till and a narrow one.
    void coinNamesShowWhole_data()
    {
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("height");
        QTest::newRow("1280x720") << 1280 << 720;
        QTest::newRow("600x900") << 600 << 900;
    }

    void coinNamesShowWhole()
    {
        QFETCH(int, width);
        QFETCH(int, height);
        openFromServer(width, height);
        tap("closingCountButton");
        QTRY_VERIFY(popupOpen("coinCountDialog"));
        QObject* counting = popup("coinCountDialog");
        // The overlay, the dialog's parent, covers the window from its corner.
        const QRectF dialog(counting->property("x").toReal(), counting->property("y").toReal(),
                            counting->property("width").toReal(), counting->property("height").toReal());
        QVERIFY(dialog.left() >= 0 && dialog.right() <= width);
        const QStringList names{"0.05 Coin", "0.10 Coin", "0.20 Coin", "0.50 Coin", "1 Coin", "2 Coin",
                                "5 Bill",    "10 Bill",   "20 Bill",   "50 Bill",   "100 Bill"};
        for (int i = 0; i < names.size(); ++i) {
            QQuickItem* label = find(QStringLiteral("coinName_%1").arg(i));
            QVERIFY2(shown(label), qPrintable(names[i]));
            QCOMPARE(textOf(label), names[i]);
            QVERIFY2(!label->property("truncated").toBool(), qPrintable(names[i]));
            // The text fits its label, and the label lies inside the dialog.
            QVERIFY2(label->property("contentWidth").toReal() <= label->width() + 0.5, qPrintable(names[i]));
            const QRectF box = label->mapRectToScene(label->boundingRect());
            QVERIFY2(box.left() >= dialog.left() && box.right() <= dialog.right(), qPrintable(names[i]));
            QVERIFY2(box.top() >= dialog.top() && box.bottom() <= dialog.bottom(), qPrintable(names[i]));
        }
        shot("coins");

        // The rest of the way at the same size: the question, then the interim report.
        tap("coinDiscardButton");
        QTRY_VERIFY(popupGone("coinCountDialog"));
        shot("closing");
        tap("closeSessionButton");
        QTRY_VERIFY(popupOpen("closeSessionQuestion"));
        shot("question");
        tap("closeSessionQuestionCancel");
        QTRY_VERIFY(popupGone("closeSessionQuestion"));
        tap("interimReportButton");
        QVERIFY(AppScene::waitForPage("sessionReportPage"));
        QTRY_VERIFY(shown(find("reportValue_9")));
        shot("report");
    }

    // A tap outside leaves the dialog open; the count reaches the field and the statement together.
    void anOutsideTapCannotLoseTheCount()
    {
        openFromServer();
        tap("closingCountButton");
        QTRY_VERIFY(popupOpen("coinCountDialog"));
        typeInto("coinCount_9", QStringLiteral("3")); // 50 Bill
        QTRY_COMPARE(textOf(find("coinTotal")), QStringLiteral("Total $150.00"));

        QTest::mouseClick(scene->window.get(), Qt::LeftButton, {}, QPoint(5, 5));
        QTest::keyClick(scene->window.get(), Qt::Key_Escape);
        QVERIFY(popupOpen("coinCountDialog"));
        // A count starts from nothing: the field says so until the count is confirmed.
        QCOMPARE(textOf(find("countedField")), QStringLiteral("0"));

        tap("coinConfirmButton");
        QTRY_VERIFY(popupGone("coinCountDialog"));
        QCOMPARE(textOf(find("countedField")), QStringLiteral("150.0"));
        tap("closeSessionButton");
        tap("closeSessionQuestionYes");
        QVERIFY(AppScene::waitForPage("sessionReportPage"));
        QCOMPARE(statements().size(), std::size_t(1));
        QCOMPARE(statements()[0]["body"].dump(), std::string(R"({"coins":{"10":3},"amount":150.0})"));
    }

    // What the counted field shows is what is sent, whether left as it came, emptied or typed.
    void theCountedFieldIsWhatIsSent_data()
    {
        QTest::addColumn<QString>("typed"); // "-" leaves the field as it came
        QTest::addColumn<QString>("difference");
        QTest::addColumn<QString>("body");
        QTest::newRow("as it came") << "-" << "$-30.00" << R"({"coins":false,"amount":120.0})";
        QTest::newRow("typed") << "150" << "$0.00" << R"({"coins":false,"amount":150.0})";
        QTest::newRow("emptied") << "" << "$-150.00" << R"({"coins":false,"amount":0.0})";
    }

    void theCountedFieldIsWhatIsSent()
    {
        QFETCH(QString, typed);
        QFETCH(QString, difference);
        QFETCH(QString, body);
        openWith(kCountedBefore);
        QCOMPARE(textOf(find("countedField")), QStringLiteral("120.0"));
        if (typed != QLatin1String("-"))
            typeInto("countedField", typed);
        QTRY_COMPARE(textOf(find("cashLineDifference")), difference);
        tap("closeSessionButton");
        tap("closeSessionQuestionYes");
        QVERIFY(AppScene::waitForPage("sessionReportPage"));
        QCOMPARE(statements().size(), std::size_t(1));
        QCOMPARE(QString::fromStdString(statements()[0]["body"].dump()), body);
    }

    // A counted text that is no number is refused on red before anything is asked or sent.
    void anUnreadableCountIsRefused()
    {
        openWith(kCountedBefore);
        typeInto("countedField", QStringLiteral("15x"));
        tap("closeSessionButton");
        QTRY_VERIFY(MessageBar::instance().shown());
        QCOMPARE(MessageBar::instance().kind(), MessageBar::Kind::Error);
        QCOMPARE(MessageBar::instance().text(), QStringLiteral("Enter the amount in digits, zero or more (for example 25.50)."));
        QVERIFY(!popupOpen("closeSessionQuestion"));
        QCOMPARE(statements().size(), std::size_t(0));
    }

    // Whatever goes wrong with the closing statement, the cashier reads why (the server's words on the
    // black bar, else on red that it failed), the screen stays with the count as typed, and closing
    // again once the back office takes it works.
    void aFailedClosingSaysWhyAndCanBeRepeated_data()
    {
        QTest::addColumn<QString>("mode");
        QTest::addColumn<QString>("told");
        QTest::addColumn<QString>("colour");
        const QString general = QStringLiteral("Something went wrong. Please try again later.");
        const QString red = QStringLiteral("#f44336");
        QTest::newRow("refused") << "refused" << "The back office refused the request (demo fault)."
                                 << "#000000";
        QTest::newRow("refused without words") << "refused_without_message" << general << red;
        QTest::newRow("status 500") << "status500" << general << red;
        QTest::newRow("not JSON") << "html" << general << red;
        QTest::newRow("dropped") << "drop" << general << red;
    }

    void aFailedClosingSaysWhyAndCanBeRepeated()
    {
        QFETCH(QString, mode);
        QFETCH(QString, told);
        QFETCH(QString, colour);
        openFromServer();
        typeInto("countedField", QStringLiteral("12.5"));
        fixture->fail("setCashClose", mode.toLatin1().constData());
        tap("closeSessionButton");
        tap("closeSessionQuestionYes");
        QTRY_VERIFY(MessageBar::instance().shown());
        QCOMPARE(MessageBar::instance().color(), QColor(colour));
        QCOMPARE(MessageBar::instance().text(), told);
        QTRY_COMPARE(textOf(find("messageBarText")), told);
        QCOMPARE(currentPageName(), QStringLiteral("closingBalancePage"));
        QCOMPARE(textOf(find("countedField")), QStringLiteral("12.5"));
        QCOMPARE(statements().size(), std::size_t(0));

        // The busy indicator takes the page's taps until it has finished closing.
        QTRY_VERIFY(Navigator::instance().currentItem()->findChildren<QObject*>("progressDialog").isEmpty());
        MessageBar::instance().hide();
        tap("closeSessionButton");
        tap("closeSessionQuestionYes");
        QVERIFY(AppScene::waitForPage("sessionReportPage"));
        QCOMPARE(statements().size(), std::size_t(1));
    }

    // "continue selling" leaves the closing screen without sending anything.
    void continueSellingSendsNothing()
    {
        openFromServer();
        QVERIFY(Navigator::instance().depth() > 1);
        const int depth = Navigator::instance().depth();
        tap("continueSellingButton");
        QTRY_COMPARE(Navigator::instance().depth(), depth - 1);
        QCOMPARE(statements().size(), std::size_t(0));
    }

    // Closing asks once: cancel sends nothing, yes sends the statement once.
    void closingAsksOnce()
    {
        openFromServer();
        tap("closeSessionButton");
        QTRY_VERIFY(popupOpen("closeSessionQuestion"));
        QCOMPARE(textOf(find("closeSessionQuestionText")),
                 QStringLiteral("Close the session? This cannot be undone from the till."));
        QCOMPARE(textOf(find("closeSessionQuestionYes")), QStringLiteral("Yes"));
        QCOMPARE(textOf(find("closeSessionQuestionCancel")), QStringLiteral("Cancel"));
        tap("closeSessionQuestionCancel");
        QTRY_VERIFY(popupGone("closeSessionQuestion"));
        QCOMPARE(statements().size(), std::size_t(0));
        QCOMPARE(currentPageName(), QStringLiteral("closingBalancePage"));

        tap("closeSessionButton");
        tap("closeSessionQuestionYes");
        QVERIFY(AppScene::waitForPage("sessionReportPage"));
        QCOMPARE(statements().size(), std::size_t(1));
    }

    // Every language asks the question and names both answers in its own words.
    void theQuestionInEveryLanguage_data()
    {
        QTest::addColumn<QString>("language");
        for (const char* code : {"ar", "de", "en", "es", "fr", "it", "zh"})
            QTest::newRow(code) << QString::fromLatin1(code);
    }

    void theQuestionInEveryLanguage()
    {
        QFETCH(QString, language);
        QFile file(QStringLiteral(":/assets/languages/%1.json").arg(language));
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QJsonObject texts = QJsonDocument::fromJson(file.readAll()).object();
        for (const char* key : {"closeSessionQuestion", "yes", "cancel"})
            QVERIFY2(!texts.value(QLatin1String(key)).toString().trimmed().isEmpty(), key);
        if (language != QLatin1String("en"))
            QVERIFY(texts.value(QLatin1String("closeSessionQuestion")).toString() !=
                    QStringLiteral("Close the session? This cannot be undone from the till."));
    }

    // The interim report opens over the closing screen and leaves it as it was.
    void theInterimReportComesBack()
    {
        openWith(kCountedBefore);
        typeInto("countedField", QStringLiteral("130.5"));
        tap("interimReportButton");
        QVERIFY(AppScene::waitForPage("sessionReportPage"));
        QTRY_COMPARE(textOf(find("reportLabel_0")), QStringLiteral("Interim report"));
        tap("reportBackButton");
        QVERIFY(AppScene::waitForPage("closingBalancePage"));
        QCOMPARE(textOf(find("countedField")), QStringLiteral("130.5"));
        QCOMPARE(statements().size(), std::size_t(0));
    }
};

QTEST_MAIN(TestClosingDay)
#include "test_closing_day.moc"

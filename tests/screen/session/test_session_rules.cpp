/*
 * Checks rules that need no window: how the login key is encoded, how sizes and columns follow the
 * width, and how the login state handles empty fields, errors and the background. The sizing and
 * background rules are static functions called directly; the rest works on a fresh LoginState per
 * test, so no order of tests matters.
 */
#include <QTest>

#include "customWidgets/tr.h"
#include "screens/login/login_key.h"
#include "screens/login/login_state.h"
#include "screens/shopSelectionDashboard/shop_selection_state.h"
#include "screens/splash/splash_state.h"

// The layout and login-key rules of the session start, without a window.
class TestSessionRules : public QObject {
    Q_OBJECT

private slots:
    // The json column is the exact text expected inside the key: compact, login before pwd, quotes
    // and backslashes escaped, other characters left as UTF-8. The plain row has 29 bytes, which
    // Base64 turns into 40 characters with one padding sign.
    void loginKey_data()
    {
        QTest::addColumn<QString>("login");
        QTest::addColumn<QString>("password");
        QTest::addColumn<QByteArray>("json");

        QTest::newRow("plain") << "demo"
                               << "demo" << QByteArray("{\"login\":\"demo\",\"pwd\":\"demo\"}");
        QTest::newRow("quote and backslash")
            << "a\"b"
            << "c\\d" << QByteArray("{\"login\":\"a\\\"b\",\"pwd\":\"c\\\\d\"}");
        QTest::newRow("non-ASCII as UTF-8")
            << QString::fromUtf8("jürgen@bäckerei.de") << QString::fromUtf8("пароль€")
            << QByteArray("{\"login\":\"jürgen@bäckerei.de\",\"pwd\":\"пароль€\"}");
        QTest::newRow("empty fields") << ""
                                      << "" << QByteArray("{\"login\":\"\",\"pwd\":\"\"}");
    }

    void loginKey()
    {
        QFETCH(QString, login);
        QFETCH(QString, password);
        QFETCH(QByteArray, json);
        const QString key = makeLoginKey(login, password);
        QCOMPARE(key, QString::fromLatin1(json.toBase64()));
        // Standard alphabet with padding.
        QCOMPARE(key.size() % 4, 0);
    }

    // The break lies just above 600. Wider than that, the card takes half the width (601 gives
    // 300.5) and shops stand in two columns; up to 600 it takes five sixths (360 gives 300) and
    // there is one column.
    void sizesByWidth_data()
    {
        QTest::addColumn<double>("width");
        QTest::addColumn<int>("logo");
        QTest::addColumn<double>("card");
        QTest::addColumn<int>("columns");

        QTest::newRow("800") << 800.0 << 248 << 400.0 << 2;
        QTest::newRow("601") << 601.0 << 248 << 300.5 << 2;
        QTest::newRow("600") << 600.0 << 148 << 500.0 << 1;
        QTest::newRow("360") << 360.0 << 148 << 300.0 << 1;
    }

    void sizesByWidth()
    {
        QFETCH(double, width);
        QTEST(SplashState::logoSize(width), "logo");
        QTEST(LoginState::cardWidth(width), "card");
        QTEST(ShopSelectionState::columns(width), "columns");
    }

    void gridCellIsTwiceAsWideAsHigh()
    {
        // Two cells and one 2.5 gap fill the width.
        QCOMPARE(ShopSelectionState::cellWidth(1002.5), 500.0);
        // Half of the cell width of 500.
        QCOMPARE(ShopSelectionState::cellHeight(1002.5), 250.0);
    }

    void emptyFieldSendsNothing()
    {
        LoginState state;
        state.setLoginName("demo");
        // Only the password is missing, which is enough to refuse the press; the button keeps its
        // idle size and label.
        QCOMPARE(state.loginButtonPressed(), false);
        QCOMPARE(state.requestRunning(), false);
        QCOMPARE(state.buttonWidth(), 188);
        QCOMPARE(state.buttonRadius(), 8);
        QCOMPARE(state.buttonLabel(), QString("Login"));
        QCOMPARE(state.isLoading(), false);
    }

    // The errors are worked out when the page is redrawn, not on every keystroke.
    void fieldErrorsFollowRedraws()
    {
        const QString missing = Tr::instance().text("pleaseFillField");
        // An empty text would make a missing error look the same as a shown one.
        QVERIFY(!missing.isEmpty());
        LoginState state;
        QCOMPARE(state.loginNameError(), missing);
        QCOMPARE(state.passwordError(), missing);

        state.setLoginName("demo");
        QCOMPARE(state.loginNameError(), missing);

        // Toggling the visibility counts as a redraw, so the name's error clears now, while the
        // password is still empty and keeps its own.
        state.togglePasswordVisibility();
        QCOMPARE(state.passwordHidden(), false);
        QCOMPARE(state.loginNameError(), QString());
        QCOMPARE(state.passwordError(), missing);
    }

    void backgroundFollowsOrientation()
    {
        QVERIFY(LoginState::backgroundImage(800, 600).toString().endsWith("/full_screen_bg.png"));
        QVERIFY(LoginState::backgroundImage(600, 800).toString().endsWith("/full_screen_bg_v.png"));
        // A square counts as upright: only a width greater than the height gets the wide image.
        QVERIFY(LoginState::backgroundImage(700, 700).toString().endsWith("/full_screen_bg_v.png"));
    }
};

// Runs with a QCoreApplication only, so nothing tested here may need a window or a screen.
QTEST_GUILESS_MAIN(TestSessionRules)
#include "test_session_rules.moc"

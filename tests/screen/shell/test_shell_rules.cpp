/*
 * Checks the rules behind the shell's widgets and its start-up without loading any QML: text view
 * margins, style and alignment, picture addresses, the message bar's state, and the settings and
 * SQLite checks. The widget rules are called directly with values and their results compared. The
 * settings tests build a command line, pass it to settingsProblem() and read the answer: no value
 * means the start may go on, a text says why it may not.
 */
#include "image_view_rules.h"
#include "message_bar.h"
#include "start_checks.h"
#include "text_view_rules.h"

#include <QSettings>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

class TestShellRules : public QObject {
    Q_OBJECT

private slots:
    // The expected margins are in the order left, top, right, bottom. A margin of 8 with a start
    // of 20 gives 8 on all four sides; with margin 0 the start of 20 goes to the left side alone.
    void textViewMargins_data()
    {
        QTest::addColumn<qreal>("margin");
        QTest::addColumn<qreal>("start");
        QTest::addColumn<qreal>("top");
        QTest::addColumn<QMarginsF>("expected");
        QTest::newRow("margin wins over start") << 8.0 << 20.0 << 0.0 << QMarginsF(8, 8, 8, 8);
        QTest::newRow("start alone") << 0.0 << 20.0 << 0.0 << QMarginsF(20, 0, 0, 0);
        QTest::newRow("single margins") << 0.0 << 4.0 << 6.0 << QMarginsF(4, 6, 0, 0);
        QTest::newRow("nothing") << 0.0 << 0.0 << 0.0 << QMarginsF();
    }

    // The last two arguments are 0 in each row, so the right and bottom sides can get a value only
    // from margin.
    void textViewMargins()
    {
        QFETCH(qreal, margin);
        QFETCH(qreal, start);
        QFETCH(qreal, top);
        QFETCH(QMarginsF, expected);
        QCOMPARE(TextViewRules::effectiveMargins(margin, start, top, 0, 0), expected);
    }

    void textViewStyleReplacesTheOptions()
    {
        // An invalid QVariant means that no style was given, so the separate options 18, bold and
        // red come through unchanged.
        const TextViewStyle own = TextViewRules::effectiveStyle(QVariant(), 18, true, Qt::red);
        QCOMPARE(own.size, 18);
        QVERIFY(own.bold);
        QCOMPARE(own.color, QColor(Qt::red));

        // A style that gives only a colour still drops the size and weight options.
        const QVariantMap style{{"color", QColor(Qt::blue)}};
        const TextViewStyle styled = TextViewRules::effectiveStyle(style, 18, true, Qt::red);
        // 14 is the size used when the style names none; the 18 passed beside it is ignored.
        QCOMPARE(styled.size, 14);
        QVERIFY(!styled.bold);
        QCOMPARE(styled.color, QColor(Qt::blue));
    }

    // 0 means "not set". With neither value set the text goes to the top left, and the second
    // value alone is taken as it is. When both are set, AlignRight replaces only the horizontal
    // half of AlignCenter, so the vertical centring stays.
    void textViewAlignment()
    {
        QCOMPARE(TextViewRules::effectiveAlignment(0, 0), Qt::AlignLeft | Qt::AlignTop);
        QCOMPARE(TextViewRules::effectiveAlignment(0, Qt::AlignCenter), Qt::AlignCenter);
        QCOMPARE(TextViewRules::effectiveAlignment(Qt::AlignRight, Qt::AlignCenter),
                 Qt::AlignRight | Qt::AlignVCenter);
    }

    // An empty expected QUrl means that no picture is requested at all.
    void imageAddress_data()
    {
        QTest::addColumn<QVariant>("address");
        QTest::addColumn<QUrl>("expected");
        QTest::newRow("absent") << QVariant() << QUrl();
        // A QML null arrives as a null pointer inside a valid QVariant, unlike undefined, which
        // gives an invalid one, so each has its own row.
        QTest::newRow("null") << QVariant::fromValue(nullptr) << QUrl();
        QTest::newRow("empty") << QVariant(QString()) << QUrl();
        QTest::newRow("blank") << QVariant(QStringLiteral("  ")) << QUrl();
        QTest::newRow("address") << QVariant(QStringLiteral("https://shop.example/p/1.png"))
                                 << QUrl(QStringLiteral("https://shop.example/p/1.png"));
        // Pictures follow the server address's rule: clear text only from this machine.
        QTest::newRow("http elsewhere") << QVariant(QStringLiteral("http://203.0.113.9/p/1.png")) << QUrl();
        // An accepted address must come through unchanged, with its port and path.
        QTest::newRow("http here") << QVariant(QStringLiteral("http://127.0.0.1:8000/p/1.png"))
                                   << QUrl(QStringLiteral("http://127.0.0.1:8000/p/1.png"));
        QTest::newRow("other scheme") << QVariant(QStringLiteral("ftp://shop.example/p/1.png")) << QUrl();
    }

    void imageAddress()
    {
        QFETCH(QVariant, address);
        QFETCH(QUrl, expected);
        QCOMPARE(ImageViewRules::pictureSource(address), expected);
    }

    // Three notices are expected: one for the error, one for the info text that replaces it, and
    // one for the first hide().
    void messageBarKeepsOnlyTheNewest()
    {
        MessageBar& bar = MessageBar::instance();
        // The bar is shared by the whole process, so the spy is attached just before the first
        // message and counts only what follows.
        QSignalSpy changed(&bar, &MessageBar::changed);

        bar.showError(QStringLiteral("Select a customer"));
        QVERIFY(bar.shown());
        QCOMPARE(bar.kind(), MessageBar::Kind::Error);
        QCOMPARE(bar.color(), QColor::fromRgba(MessageBar::kErrorColor));
        // Only the order of the serials matters: a newer message must have a higher one, by
        // whatever step.
        const int firstSerial = bar.serial();

        bar.showInfo(QStringLiteral("Order saved"));
        QCOMPARE(bar.text(), QStringLiteral("Order saved"));
        QCOMPARE(bar.color(), QColor(Qt::black));
        QVERIFY(bar.serial() > firstSerial);

        bar.hide();
        QVERIFY(!bar.shown());
        bar.hide(); // nothing shown: no second notice
        QCOMPARE(changed.count(), 3);
    }

    // Https is accepted for any host here, plain http only for the loopback address. A name
    // without a scheme is refused even though it looks like a host.
    void settings_data()
    {
        QTest::addColumn<QString>("serverUrl");
        QTest::addColumn<bool>("accepted");
        QTest::newRow("https") << "https://erp.example/pos" << true;
        QTest::newRow("loopback http") << "http://127.0.0.1:8000" << true;
        QTest::newRow("remote http") << "http://erp.example" << false;
        QTest::newRow("missing") << "" << false;
        QTest::newRow("relative") << "erp.example" << false;
    }

    void settings()
    {
        QFETCH(QString, serverUrl);
        QFETCH(bool, accepted);
        QTemporaryDir temp;
        // Neither "data" nor "nested" exists yet, so an accepted start has to create both levels.
        const QString dataDir = temp.filePath(QStringLiteral("data/nested"));
        QStringList arguments{QStringLiteral("posdesk"), QStringLiteral("--data-dir"), dataDir};
        // For the empty row the option is left out altogether, so it tests a missing setting and
        // not an empty value.
        if (!serverUrl.isEmpty())
            arguments << QStringLiteral("--server-url") << serverUrl;
        AppSettings settings;
        // The environment is empty and none.ini is never created, so the command line is the only
        // source that can supply the address.
        const auto problem =
            settingsProblem(arguments, QProcessEnvironment(), temp.filePath("none.ini"), settings);
        QCOMPARE(!problem.has_value(), accepted);
        if (accepted) {
            QVERIFY(QDir(dataDir).exists());
        } else {
            // A refused start must give a reason and leave nothing on disk, so the address has to
            // be checked before the folder is made.
            QVERIFY(!problem->isEmpty());
            QVERIFY(!QDir(dataDir).exists());
        }
    }

    // A plain file stands where a parent folder would be needed, so "taken/data" cannot be
    // created. This fails whatever rights the test's user has, which a read-only folder would not
    // guarantee.
    void dataFolderThatCannotBeMade()
    {
        QTemporaryDir temp;
        QFile blocker(temp.filePath(QStringLiteral("taken")));
        QVERIFY(blocker.open(QIODevice::WriteOnly));
        blocker.close();
        const QStringList arguments{QStringLiteral("posdesk"), QStringLiteral("--server-url"),
                                    QStringLiteral("https://erp.example"), QStringLiteral("--data-dir"),
                                    blocker.fileName() + QStringLiteral("/data")};
        AppSettings settings;
        const auto problem =
            settingsProblem(arguments, QProcessEnvironment(), temp.filePath("none.ini"), settings);
        QVERIFY(problem.has_value());
        // The message has to contain the path, so that the reader can tell which folder was meant.
        QVERIFY(problem->contains(blocker.fileName()));
    }

    // A language without a language file stops the start with the list of the till's languages.
    void forcedLanguage_data()
    {
        QTest::addColumn<QString>("language");
        QTest::addColumn<bool>("accepted");
        QTest::newRow("Arabic") << "ar" << true;
        QTest::newRow("Chinese") << "zh" << true;
        // The code has to match a language file exactly: "ar" is accepted, but "ar_EG" is not
        // shortened to it.
        QTest::newRow("with a country") << "ar_EG" << false;
        QTest::newRow("unknown") << "tlh" << false;
    }
    // The server address and the data folder are valid in each row, so only the language can cause
    // a refusal.
    void forcedLanguage()
    {
        QFETCH(QString, language);
        QFETCH(bool, accepted);
        QTemporaryDir temp;
        const QStringList arguments{QStringLiteral("posdesk"), QStringLiteral("--server-url"),
                                    QStringLiteral("https://erp.example"), QStringLiteral("--data-dir"),
                                    temp.filePath(QStringLiteral("data")), QStringLiteral("--language"), language};
        AppSettings settings;
        const auto problem =
            settingsProblem(arguments, QProcessEnvironment(), temp.filePath("none.ini"), settings);
        QCOMPARE(!problem.has_value(), accepted);
        // An accepted code must reach the settings unchanged. A refusal must name the rejected
        // code and list the languages in this exact order, so adding a language means changing
        // this text too.
        if (accepted)
            QCOMPARE(settings.language, language);
        else
            QVERIFY2(problem->contains(language) && problem->contains("en, ar, es, fr, de, it, zh"),
                     qPrintable(*problem));
    }

    // As with settingsProblem(), std::nullopt means that nothing is wrong.
    void sqliteWorks() { QCOMPARE(sqliteProblem(), std::nullopt); }
};

QTEST_GUILESS_MAIN(TestShellRules)
#include "test_shell_rules.moc"

// posdesk as a cashier starts it: a copy beside a data folder whose app.so is the fake application,
// run offscreen. The fake records what reached it and closes the window once it is shown.
#include "record_file.h"

#include <pos_engine/pos_plugins.h>

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

namespace {

// A copy of the program with its own data folder, as an installation has it.
class Installation {
public:
    // Each step runs only if the one before it succeeded, so ok() is false after the first failure
    // and tests check it before running anything. Without with_app the data folder is still made,
    // but holds no app.so. The library is linked, not copied, so the file at FAKE_APP_PATH has to
    // stay in place while the program runs.
    explicit Installation(bool with_app)
    {
        const QString program = dir_.filePath(QStringLiteral("posdesk"));
        ok_ = dir_.isValid() && QFile::copy(QStringLiteral(POSDESK_PATH), program) &&
              QFile::setPermissions(program, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner) &&
              QDir(dir_.path()).mkpath(QStringLiteral("data")) &&
              (!with_app ||
               QFile::link(QStringLiteral(FAKE_APP_PATH), dir_.filePath(QStringLiteral("data/app.so"))));
    }

    bool ok() const { return ok_; }
    // An empty name gives the folder itself, which is how RunPosdesk gets a private
    // XDG_RUNTIME_DIR.
    QString path(const QString& name) const { return dir_.filePath(name); }

private:
    // The folder is deleted with this object, so an Installation must outlive the run that uses
    // it.
    QTemporaryDir dir_;
    bool ok_ = false;
};

struct Outcome {
    bool finished = false;
    QProcess::ExitStatus status = QProcess::CrashExit;
    int code = -1;
    QByteArray errors;
    QList<QJsonObject> records;
};

// The environment is built in layers: the system's, then the defaults for an offscreen run, then
// extra. As extra comes last, a test can replace a default, as the "no display" row does when it
// turns offscreen into xcb.
Outcome RunPosdesk(const Installation& installation, const QStringList& arguments,
                   const QProcessEnvironment& extra = {})
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    environment.insert(QStringLiteral("QT_QUICK_BACKEND"), QStringLiteral("software"));
    environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), installation.path(QString()));
    environment.insert(QStringLiteral("FAKE_APP_RECORD"), installation.path(QStringLiteral("record.jsonl")));
    environment.insert(QStringLiteral("FAKE_APP_CLOSE_AFTER_MS"), QStringLiteral("0"));
    // A value set on the developer's machine would otherwise reach the program and break the test
    // that expects built_in_printer to be false.
    environment.remove(QStringLiteral("POS_BUILT_IN_RECEIPT_PRINTER"));
    for (const QString& key : extra.keys()) {
        // A null value means "unset": QString() for DISPLAY removes the variable, while an empty
        // string that is not null would set it to nothing.
        if (extra.value(key).isNull()) {
            environment.remove(key);
        } else {
            environment.insert(key, extra.value(key));
        }
    }
    // Records left by an earlier run in the same folder would be read below as if this run had
    // written them.
    QFile::remove(installation.path(QStringLiteral("record.jsonl")));

    QProcess process;
    process.setProcessEnvironment(environment);
    process.start(installation.path(QStringLiteral("posdesk")), arguments);
    Outcome outcome;
    // Only a guard against a hung program, which then fails the test and is killed.
    outcome.finished = process.waitForStarted() && process.waitForFinished(120000);
    // The second wait lets the killed process end before its status and output are read and the
    // QProcess is destroyed.
    if (!outcome.finished) {
        process.kill();
        process.waitForFinished();
    }
    // These mean something only when finished is true, which is why the tests check that first.
    outcome.status = process.exitStatus();
    outcome.code = process.exitCode();
    outcome.errors = process.readAllStandardError();
    outcome.records = ReadRecords(installation.path(QStringLiteral("record.jsonl")));
    return outcome;
}

// Holds only the changes to make, not a whole environment; RunPosdesk lays them over its own. If a
// key is given twice, the last value counts.
QProcessEnvironment Env(std::initializer_list<std::pair<QString, QString>> values)
{
    QProcessEnvironment environment;
    for (const auto& [key, value] : values) {
        environment.insert(key, value);
    }
    return environment;
}

} // namespace

class PosdeskTest : public QObject {
    Q_OBJECT

private slots:
    void argumentsAndPluginsReachTheApp()
    {
        Installation installation(true);
        QVERIFY(installation.ok());
        // The list holds what is easily lost on the way: text outside ASCII, an empty argument,
        // one with a space, and "-platform xcb", an option that Qt's application object takes out
        // of the arguments it parses. The app must still get the list whole and in order.
        const QStringList arguments{
            "--server-url", "http://127.0.0.1:8000", "Kassa Zürich ✓ 東京", "", "two words", "-platform",
            "xcb"};
        const Outcome outcome =
            RunPosdesk(installation, arguments, Env({{"POS_BUILT_IN_RECEIPT_PRINTER", "1"}}));
        QVERIFY2(outcome.finished, outcome.errors.constData());
        QCOMPARE(outcome.status, QProcess::NormalExit);
        QCOMPARE(outcome.code, 0);

        const QJsonObject entry = FindEvent(outcome.records, "entry");
        QCOMPARE(entry["args"].toArray(), QJsonArray::fromStringList(arguments));
        const QJsonObject plugins = entry["plugins"].toObject();
        QCOMPARE(plugins[POS_DEVICE_INFO_PLUGIN_NAME].toObject()["built_in_printer"].toBool(), true);
        QVERIFY(plugins.contains(POS_PRINTING_PLUGIN_NAME));
        const QJsonObject sqlite = plugins[POS_SQLITE_LIBRARY_PLUGIN_NAME].toObject();
        QVERIFY(sqlite["version"].toString().startsWith("3."));
        QCOMPARE(sqlite["check"].toBool(), true);
        QCOMPARE(plugins["unknown_found"].toBool(), false);
    }

    void windowShownAfterItsFirstFrame_data()
    {
        // The physical size is the logical 1280 x 720 times the scale: 1280 x 1.25 = 1600 and 720
        // x 1.25 = 900.
        QTest::addColumn<QString>("scale");
        QTest::addColumn<int>("physicalWidth");
        QTest::addColumn<int>("physicalHeight");
        QTest::newRow("96 dpi") << "1" << 1280 << 720;
        QTest::newRow("120 dpi") << "1.25" << 1600 << 900;
        QTest::newRow("144 dpi") << "1.5" << 1920 << 1080;
    }

    void windowShownAfterItsFirstFrame()
    {
        QFETCH(QString, scale);
        QFETCH(int, physicalWidth);
        QFETCH(int, physicalHeight);
        Installation installation(true);
        QVERIFY(installation.ok());
        const Outcome outcome = RunPosdesk(installation, {}, Env({{"QT_SCALE_FACTOR", scale}}));
        QVERIFY2(outcome.finished, outcome.errors.constData());
        QCOMPARE(outcome.code, 0);

        const QJsonObject entry = FindEvent(outcome.records, "entry");
        // The entry point runs while the window is still hidden; the "shown" record comes from a
        // later moment.
        QCOMPARE(entry["visible"].toBool(), false);
        QCOMPARE(entry["args"].toArray(), QJsonArray());
        QCOMPARE(entry["plugins"][POS_DEVICE_INFO_PLUGIN_NAME]["built_in_printer"].toBool(), false);
        const QJsonObject shown = FindEvent(outcome.records, "shown");
        QCOMPARE(shown["title"].toString(), "Velt Kestrun POS");
        QCOMPARE(shown["x"].toInt(), 10);
        QCOMPARE(shown["y"].toInt(), 10);
        QCOMPARE(shown["width"].toInt(), 1280);
        QCOMPARE(shown["height"].toInt(), 720);
        // Position and size are logical and the same in every row; only the ratio changes.
        // Rounding keeps a tiny floating-point error in the product from failing the comparison.
        const double ratio = shown["device_pixel_ratio"].toDouble();
        QCOMPARE(qRound(shown["width"].toInt() * ratio), physicalWidth);
        QCOMPARE(qRound(shown["height"].toInt() * ratio), physicalHeight);
        QVERIFY2(shown["frames_before_shown"].toInt() >= 1, "the window was shown before its first frame");
    }

    void closingTheMainWindowEndsTheProgramWhateverElseIsOpen()
    {
        Installation installation(true);
        QVERIFY(installation.ok());
        // By default Qt ends a program when its last window closes, so a second open window would
        // keep it running. The run would then last until the guard in RunPosdesk kills it, and
        // finished would be false.
        const Outcome outcome = RunPosdesk(installation, {}, Env({{"FAKE_APP_EXTRA_WINDOW", "1"}}));
        QVERIFY2(outcome.finished, "still running after its main window was closed");
        QCOMPARE(outcome.status, QProcess::NormalExit);
        QCOMPARE(outcome.code, 0);
        // Rules out a program that ended with 0 without ever showing its window.
        QVERIFY(!FindEvent(outcome.records, "shown").isEmpty());
    }

    void failedStartEndsWithOne_data()
    {
        QTest::addColumn<bool>("withApp");
        QTest::addColumn<QProcessEnvironment>("environment");
        QTest::addColumn<QStringList>("messages");
        QTest::newRow("no application library")
            << false << QProcessEnvironment()
            << QStringList{"Failed to create view controller.", "data/app.so"};
        // The entry point's 2 appears only in the message; the program itself still exits with 1.
        QTest::newRow("entry point fails")
            << true << Env({{"FAKE_APP_FAIL", "2"}})
            << QStringList{"fake app: told to fail with 2", "entry point returned 2"};
        // Replaces the offscreen platform with xcb and unsets both display variables, so there is
        // nothing to connect to.
        QTest::newRow("no display") << true
                                    << Env({{"QT_QPA_PLATFORM", "xcb"},
                                            {"DISPLAY", QString()},
                                            {"WAYLAND_DISPLAY", QString()}})
                                    << QStringList{"Failed to create view controller."};
    }

    void failedStartEndsWithOne()
    {
        QFETCH(bool, withApp);
        QFETCH(QProcessEnvironment, environment);
        QFETCH(QStringList, messages);
        Installation installation(withApp);
        QVERIFY(installation.ok());
        const Outcome outcome = RunPosdesk(installation, {"--data-dir", "/tmp/unused"}, environment);
        QVERIFY2(outcome.finished, outcome.errors.constData());
        // A crash would also be a failed start, so a normal exit is asked for besides the code.
        QCOMPARE(outcome.status, QProcess::NormalExit);
        QCOMPARE(outcome.code, 1);
        // Each message has to be somewhere in the error output; other lines around it do no harm.
        for (const QString& message : messages) {
            QVERIFY2(outcome.errors.contains(message.toUtf8()), outcome.errors.constData());
        }
        QVERIFY2(FindEvent(outcome.records, "shown").isEmpty(), "a window was shown for a failed start");
    }
};

// This process opens no window, as the windows belong to the program it starts, so a core
// application without a display is enough.
QTEST_GUILESS_MAIN(PosdeskTest)
#include "test_posdesk.moc"

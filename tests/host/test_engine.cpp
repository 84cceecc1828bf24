// The engine in this process: project description, registrars, plugins by name, the application's entry
// point and the next-frame callback, with the fake application library.
#include "record_file.h"
#include "stderr_capture.h"

#include <pos_engine/pos_engine.h>
#include <pos_engine/pos_engine_desktop.h>
#include <pos_engine/pos_plugin_registrar.h>
#include <pos_plugins/device_info.h>

#include <QEventLoop>
#include <QFile>
#include <QGuiApplication>
#include <QJsonArray>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <string>
#include <vector>

namespace {

// Answers with fixed values the tests can recognise in the application's record. The count of
// destroyed objects is static because a test reads it after the object itself is gone.
class FakeDeviceInfo final : public pos::plugins::DeviceInfo {
public:
    static inline int destroyed = 0;
    ~FakeDeviceInfo() override { ++destroyed; }
    std::string Model() const override { return "Fake Till 9"; }
    std::string Name() const override { return "till-9"; }
    bool HasBuiltInReceiptPrinter() const override { return true; }
};

// Keeps the strings that the engine properties point at. Both library and entry_point are passed
// as raw c_str() pointers, so this object must outlive the call that reads them. A test that
// leaves entry_point empty still reaches pos_app_main in the fake application.
struct Description {
    std::vector<std::string> arguments;
    std::string library = FAKE_APP_RELATIVE_PATH;
    std::string entry_point;
    std::vector<const char*> argv;

    PosEngineRef CreateEngine()
    {
        // The pointers lead into the strings of arguments, so they are rebuilt on each call;
        // changing arguments afterwards would leave the old ones dangling.
        argv.clear();
        for (const std::string& argument : arguments) {
            argv.push_back(argument.c_str());
        }
        // Value-initialised, so a property not set below is null or zero instead of garbage.
        PosEngineProperties properties{};
        properties.assets_path = "data/assets";
        properties.icu_data_path = "data/icudtl.dat"; // absent on Linux: must not matter
        properties.app_library_path = library.c_str();
        properties.entry_point = entry_point.c_str();
        properties.entry_point_argc = static_cast<int>(argv.size());
        properties.entry_point_argv = argv.data();
        return PosEngineCreate(&properties);
    }
};

// Passed as the callback's user data. It counts calls, can show a window from inside the callback,
// and ends the loop that RunUntilFrame has placed in it.
struct FrameCounter {
    int calls = 0;
    QEventLoop* loop = nullptr;
    PosViewRef show = nullptr;

    static void OnFrame(void* self)
    {
        auto* counter = static_cast<FrameCounter*>(self);
        ++counter->calls;
        // The window is shown before the loop is told to quit, so the request is made while the
        // frame callback is still running.
        if (counter->show != nullptr) {
            PosViewShowWindow(counter->show);
        }
        if (counter->loop != nullptr) {
            counter->loop->quit();
        }
    }
};

// Runs the event loop until the next-frame callback quits it; a guard ends a loop that would hang.
bool RunUntilFrame(FrameCounter& counter)
{
    // The loop lives on this stack frame, and counter.loop points at it only while it runs. A
    // callback that came before this function was entered would find a null loop and quit nothing,
    // and the wait would then end through the guard with false.
    QEventLoop loop;
    counter.loop = &loop;
    bool hung = false;
    // The loop is the timer's context object, so leaving this function early cancels the guard and
    // its references to the locals are never used afterwards.
    QTimer::singleShot(60000, &loop, [&] {
        hung = true;
        loop.quit();
    });
    loop.exec();
    // Cleared so that a later callback on the same counter does not touch a destroyed loop.
    counter.loop = nullptr;
    return !hung;
}

} // namespace

// Each test builds an engine from a Description, drives it through the C interface, then compares
// return values, captured standard error and the JSON records the fake application wrote.
class EngineTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase()
    {
        QVERIFY(records_dir_.isValid());
        // The tests destroy shown windows; that must not end later event loops.
        QGuiApplication::setQuitOnLastWindowClosed(false);
    }

    // Runs before each test function and each data row. The record file is named after the
    // function, so rows of one function share a name and the old file has to be removed first,
    // since the application only appends.
    void init()
    {
        record_path_ = records_dir_.filePath(QString::fromLatin1(QTest::currentTestFunction()) + ".jsonl");
        QFile::remove(record_path_);
        qputenv("FAKE_APP_RECORD", record_path_.toLocal8Bit());
        // Undoes the setting left by the failing entry point test, so its value cannot reach
        // another test.
        qunsetenv("FAKE_APP_FAIL");
    }

    void registrarOnlyOnceTheEngineRuns()
    {
        Description description;
        PosEngineRef engine = description.CreateEngine();
        QVERIFY(engine != nullptr);
        {
            // The inner scope restores standard error before the engine is destroyed.
            StderrCapture capture;
            QCOMPARE(PosEngineGetPluginRegistrar(engine, POS_DEVICE_INFO_PLUGIN_NAME), nullptr);
            QVERIFY(capture.Text().contains(
                "Cannot get plugin registrar on an engine that isn't running; call Run first."));
        }
        QVERIFY(PosEngineDestroy(engine));

        // The view controller takes the engine over and runs it, which is what makes the registrar
        // available. From here on the engine goes away through the controller, while the engine
        // above, never run, is destroyed directly.
        PosViewControllerRef controller = PosViewControllerCreate(640, 480, description.CreateEngine());
        QVERIFY(controller != nullptr);
        PosEngineRef running = PosViewControllerGetEngine(controller);
        PosPluginRegistrarRef registrar = PosEngineGetPluginRegistrar(running, POS_PRINTING_PLUGIN_NAME);
        QVERIFY(registrar != nullptr);
        QCOMPARE(PosPluginRegistrarGetPluginName(registrar), POS_PRINTING_PLUGIN_NAME);
        // Asking again under the same name gives the same registrar handle, not a second one.
        QCOMPARE(PosEngineGetPluginRegistrar(running, POS_PRINTING_PLUGIN_NAME), registrar);
        QVERIFY2(!PosEngineDestroy(running), "a running engine belongs to its view controller");
        PosViewControllerDestroy(controller);
    }

    void unusableDescriptionsMakeNoEngine()
    {
        // One capture spans all three refusals. Each has its own message, so the text is read once
        // at the end and searched for all of them.
        StderrCapture capture;
        QCOMPARE(PosEngineCreate(nullptr), nullptr);
        PosEngineProperties no_library{};
        QCOMPARE(PosEngineCreate(&no_library), nullptr);
        PosEngineProperties missing_arguments{};
        missing_arguments.app_library_path = "data/app.so";
        // A count of 2 with a null argument array is the inconsistency under test.
        missing_arguments.entry_point_argc = 2;
        QCOMPARE(PosEngineCreate(&missing_arguments), nullptr);
        const QByteArray text = capture.Text();
        QVERIFY(text.contains("no project description"));
        QVERIFY(text.contains("names no application library"));
        QVERIFY(text.contains("arguments are inconsistent"));
    }

    void viewControllerFailsWithoutTheApplication_data()
    {
        QTest::addColumn<QString>("library");
        QTest::addColumn<QString>("entryPoint");
        QTest::addColumn<QString>("reason");
        QTest::newRow("no library") << "no_such_folder/app.so"
                                    << ""
                                    << "no_such_folder/app.so";
        // The library loads here but lacks the symbol, so the reason has to name the entry point
        // instead of the path.
        QTest::newRow("no entry point") << FAKE_APP_RELATIVE_PATH << "no_such_entry"
                                        << "no entry point no_such_entry";
    }

    void viewControllerFailsWithoutTheApplication()
    {
        QFETCH(QString, library);
        QFETCH(QString, entryPoint);
        QFETCH(QString, reason);
        Description description;
        description.library = library.toStdString();
        description.entry_point = entryPoint.toStdString();
        StderrCapture capture;
        QCOMPARE(PosViewControllerCreate(640, 480, description.CreateEngine()), nullptr);
        const QByteArray text = capture.Text();
        QVERIFY2(text.contains("Failed to create view controller."), text.constData());
        QVERIFY2(text.contains(reason.toUtf8()), text.constData());
    }

    void applicationFindsRegisteredPluginsByName()
    {
        Description description;
        // Covers text outside ASCII and an empty last argument, both of which must arrive
        // unchanged and still be counted.
        description.arguments = {"--server-url", "http://127.0.0.1:9", "Käse ✓", ""};
        PosViewControllerRef controller = PosViewControllerCreate(640, 480, description.CreateEngine());
        QVERIFY(controller != nullptr);
        PosPluginRegistrarRef registrar =
            PosEngineGetPluginRegistrar(PosViewControllerGetEngine(controller), POS_DEVICE_INFO_PLUGIN_NAME);
        QVERIFY(registrar != nullptr);
        FakeDeviceInfo::destroyed = 0;
        // Held as the interface pointer on purpose: it passes through void*, and the deleter casts
        // it back to exactly this type.
        pos::plugins::DeviceInfo* fake = new FakeDeviceInfo();
        PosPluginRegistrarPublish(
            registrar, fake, [](void* object) { delete static_cast<pos::plugins::DeviceInfo*>(object); });

        // The application's entry point runs once the loop does, not during creation, so a plugin
        // published by now is found at entry.
        FrameCounter counter;
        PosViewControllerSetNextFrameCallback(controller, &FrameCounter::OnFrame, &counter);
        PosViewControllerForceRedraw(controller);
        QVERIFY(RunUntilFrame(counter));

        const QJsonObject entry = FindEvent(ReadRecords(record_path_), "entry");
        QCOMPARE(entry["args"].toArray(), (QJsonArray{"--server-url", "http://127.0.0.1:9", "Käse ✓", ""}));
        QVERIFY(entry["argv_terminated"].toBool());
        QVERIFY(entry["has_qml_engine"].toBool());
        const QJsonObject plugins = entry["plugins"].toObject();
        const QJsonObject device = plugins[POS_DEVICE_INFO_PLUGIN_NAME].toObject();
        QCOMPARE(device["model"].toString(), "Fake Till 9");
        QCOMPARE(device["built_in_printer"].toBool(), true);
        QVERIFY2(!plugins.contains(POS_PRINTING_PLUGIN_NAME), "nothing was registered under that name");
        QCOMPARE(plugins["unknown_found"].toBool(), false);

        // The published object lives as long as the controller: 0 destructions before the
        // controller is destroyed, exactly 1 after it.
        QCOMPARE(FakeDeviceInfo::destroyed, 0);
        PosViewControllerDestroy(controller);
        QCOMPARE(FakeDeviceInfo::destroyed, 1);
    }

    void nextFrameCallbackRunsOnceAfterTheApplicationDrew()
    {
        Description description;
        PosViewControllerRef controller = PosViewControllerCreate(640, 480, description.CreateEngine());
        QVERIFY(controller != nullptr);

        // Setting a second callback replaces the first, so replaced stays at 0 calls while counter
        // gets the one call.
        FrameCounter replaced;
        FrameCounter counter;
        // Showing the window from the callback lets the record tell whether a frame was rendered
        // first: frames_before_shown must be at least 1.
        counter.show = PosViewControllerGetView(controller);
        PosViewControllerSetNextFrameCallback(controller, &FrameCounter::OnFrame, &replaced);
        PosViewControllerSetNextFrameCallback(controller, &FrameCounter::OnFrame, &counter);
        PosViewControllerForceRedraw(controller);
        QVERIFY(RunUntilFrame(counter));
        QCOMPARE(counter.calls, 1);
        QCOMPARE(replaced.calls, 0);

        const QList<QJsonObject> records = ReadRecords(record_path_);
        QCOMPARE(FindEvent(records, "entry")["visible"].toBool(), false);
        const QJsonObject shown = FindEvent(records, "shown");
        QVERIFY2(shown["frames_before_shown"].toInt() >= 1, "shown before the application's first frame");

        // One-shot: a later frame does not call it again; a new callback waits for the next frame.
        counter.show = nullptr;
        PosViewControllerForceRedraw(controller);
        // The count must still be 1 after this redraw, because the callback was used up by the
        // earlier frame.
        QCoreApplication::processEvents();
        QCOMPARE(counter.calls, 1);
        PosViewControllerSetNextFrameCallback(controller, &FrameCounter::OnFrame, &counter);
        PosViewControllerForceRedraw(controller);
        QVERIFY(RunUntilFrame(counter));
        QCOMPARE(counter.calls, 2);
        PosViewControllerDestroy(controller);
    }

    void failingEntryPointEndsTheEventLoopWithOne()
    {
        // The application returns 3, yet the event loop is expected to return 1; the 3 appears
        // only in the error text.
        qputenv("FAKE_APP_FAIL", "3");
        Description description;
        PosViewControllerRef controller = PosViewControllerCreate(640, 480, description.CreateEngine());
        QVERIFY(controller != nullptr);
        FrameCounter counter;
        PosViewControllerSetNextFrameCallback(controller, &FrameCounter::OnFrame, &counter);
        PosViewControllerForceRedraw(controller);
        // Capture starts before the loop because the entry point, and so its failure message, runs
        // inside it.
        StderrCapture capture;
        QCOMPARE(PosDesktopRunEventLoop(), 1);
        const QByteArray text = capture.Text();
        QVERIFY2(text.contains("fake app: told to fail with 3"), text.constData());
        QVERIFY2(text.contains("entry point returned 3"), text.constData());
        // A failed entry point leaves the pending frame callback uncalled.
        QCOMPARE(counter.calls, 0);
        PosViewControllerDestroy(controller);
    }

private:
    QTemporaryDir records_dir_;
    QString record_path_;
};

QTEST_MAIN(EngineTest)
#include "test_engine.moc"

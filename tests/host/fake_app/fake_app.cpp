// A stand-in for the application library. It records what it was given as JSON lines in the file named
// by FAKE_APP_RECORD: its arguments and the plugins it finds at entry, the window when it is shown.
// FAKE_APP_FAIL=N makes the entry point fail with N; FAKE_APP_CLOSE_AFTER_MS=N closes the window N ms
// after it was shown; FAKE_APP_EXTRA_WINDOW opens a second window that stays open.
#include "frame_probe.h"

#include <pos_plugins/device_info.h>
#include <pos_plugins/find_plugin.h>
#include <pos_plugins/printing.h>
#include <pos_plugins/sqlite_library.h>

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QQuickWindow>
#include <QTimer>

#include <cstdio>

namespace {

void Record(const QJsonObject& event)
{
    QFile file(QString::fromLocal8Bit(qgetenv("FAKE_APP_RECORD")));
    if (file.fileName().isEmpty() || !file.open(QIODevice::Append)) {
        return;
    }
    file.write(QJsonDocument(event).toJson(QJsonDocument::Compact) + '\n');
}

QJsonObject Plugins(const PosAppContext* context)
{
    using namespace pos::plugins;
    QJsonObject plugins;
    if (auto* device = FindPlugin<DeviceInfo>(context)) {
        plugins[DeviceInfo::kPluginName] =
            QJsonObject{{"model", QString::fromStdString(device->Model())},
                        {"built_in_printer", device->HasBuiltInReceiptPrinter()}};
    }
    if (FindPlugin<Printing>(context) != nullptr) {
        plugins[Printing::kPluginName] = QJsonObject{};
    }
    if (auto* sqlite = FindPlugin<SqliteLibrary>(context)) {
        std::string error;
        plugins[SqliteLibrary::kPluginName] = QJsonObject{
            {"version", QString::fromStdString(sqlite->Version())}, {"check", sqlite->Check(&error)}};
    }
    plugins["unknown_found"] = context->find_plugin(context, "NoSuchPlugin") != nullptr;
    return plugins;
}

void OnShown(QQuickWindow* window, FrameProbe* probe)
{
    const QRect frame = window->geometry();
    Record({{"event", "shown"},
            {"title", window->title()},
            {"x", frame.x()},
            {"y", frame.y()},
            {"width", frame.width()},
            {"height", frame.height()},
            {"device_pixel_ratio", window->devicePixelRatio()},
            {"frames_before_shown", probe->FramesRendered()}});
    bool ok = false;
    const int close_after = qEnvironmentVariableIntValue("FAKE_APP_CLOSE_AFTER_MS", &ok);
    if (ok) {
        QTimer::singleShot(close_after, window, [window] { window->close(); });
    }
}

void WatchShowing(QQuickWindow* window, FrameProbe* probe)
{
    if (window->isVisible()) {
        // Shown too early; record it anyway so the test fails on what it sees, not on a hang.
        OnShown(window, probe);
        return;
    }
    QObject::connect(window, &QWindow::visibleChanged, window, [window, probe](bool visible) {
        if (visible) {
            OnShown(window, probe);
        }
    });
}

} // namespace

extern "C" __attribute__((visibility("default"))) int pos_app_main(const PosAppContext* context)
{
    auto* window = static_cast<QQuickWindow*>(context->window);
    QJsonArray arguments;
    for (int i = 0; i < context->argc; ++i) {
        arguments.append(QString::fromUtf8(context->argv[i]));
    }
    Record({{"event", "entry"},
            {"args", arguments},
            {"argv_terminated", context->argv[context->argc] == nullptr},
            {"visible", window->isVisible()},
            {"has_qml_engine", context->qml_engine != nullptr},
            {"plugins", Plugins(context)}});

    const int fail_with = qEnvironmentVariableIntValue("FAKE_APP_FAIL");
    if (fail_with != 0) {
        std::fprintf(stderr, "fake app: told to fail with %d\n", fail_with);
        return fail_with;
    }
    if (qEnvironmentVariableIsSet("FAKE_APP_EXTRA_WINDOW")) {
        // A second top-level window the application leaves open, as a stray dialog would be.
        auto* extra = new QQuickWindow();
        QObject::connect(window, &QObject::destroyed, extra, &QObject::deleteLater);
        extra->resize(200, 100);
        extra->show();
    }
    auto* probe = new FrameProbe(window->contentItem());
    probe->setSize(window->size());
    WatchShowing(window, probe);
    return 0;
}

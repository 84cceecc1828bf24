#include "my_app.h"
#include "start_checks.h"
#include "start_failure.h"
#include "test_driver.h"

#include "pos_engine/pos_app.h"
#include "screens/common/background_work.h"
#include "storage/SharedPref/my_shared_pref.h"

#include <QCoreApplication>
#include <QLoggingCategory>
#include <QProcessEnvironment>
#include <QQmlEngine>
#include <QQuickWindow>
#include <QStringList>
#include <QtQml/qqmlextensionplugin.h>

#include <cstdio>

#ifdef Q_OS_UNIX
#include <sys/stat.h>
#endif

#include "other_qml_modules.inc"

namespace {
int refuse(const QString& why, const PosAppContext* context = nullptr)
{
    std::fprintf(stderr, "Velt POS cannot start: %s\n", qPrintable(why));
    std::fflush(stderr);
    if (context && context->qml_engine && context->window)
        showStartFailure(*static_cast<QQmlEngine*>(context->qml_engine), *static_cast<QQuickWindow*>(context->window),
                         QStringLiteral("Velt POS cannot start: %1").arg(why));
    return 1;
}
} // namespace

// Called once by the engine on the UI thread, with the view already made.
extern "C" Q_DECL_EXPORT int pos_app_main(const PosAppContext* context)
{
#ifdef Q_OS_UNIX
    // Everything the till writes (store, receipts, picture cache, and the folders the cache makes
    // itself) is for its own user only.
    umask(077);
#endif
    // Debug output holds whole records and customers' details: only when asked for (QT_LOGGING_RULES).
    QLoggingCategory::setFilterRules(QStringLiteral("*.debug=false"));
    if (!context || !context->qml_engine || !context->window)
        return refuse(QStringLiteral("the engine handed over no QML engine or window"));

    if (auto problem = sqliteProblem())
        return refuse(*problem, context);

    QStringList arguments;
    for (int i = 0; i < context->argc; ++i)
        arguments << QString::fromUtf8(context->argv[i]);
    AppSettings settings;
    if (auto problem = settingsProblem(arguments, QProcessEnvironment::systemEnvironment(),
                                       AppSettings::defaultIniFile(), settings))
        return refuse(*problem, context);
    AppSettings::setCurrent(settings);
    if (auto problem = dataFolderTakenProblem(settings.dataDir))
        return refuse(*problem, context);

    if (auto problem = preferencesProblem())
        return refuse(*problem, context);
    // Downloads still running end (or time out) before the stores they write to close.
    QObject::connect(qApp, &QCoreApplication::aboutToQuit, qApp,
                     [] { BackgroundWork::settle(std::chrono::seconds(3)); });
    MySharedPref::settleWhenQuitting();

    auto* engine = static_cast<QQmlEngine*>(context->qml_engine);
    auto* window = static_cast<QQuickWindow*>(context->window);
    if (auto problem = MyApp::start(*engine, *window, settings.dataDir))
        return refuse(*problem, context);
    startTestDriverIfAsked(*window);
    return 0;
}

#include "gui_application.h"

#include "program_folder.h"

#include <QApplication>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

namespace {

// Qt keeps argc and argv for the application's whole life. Only the program's path goes in: the
// host's arguments belong to the application's entry point, not to Qt's option parser.
std::string g_program_path;
int g_argc = 1;
char* g_argv[2] = {nullptr, nullptr};

std::unique_ptr<QApplication> g_owned_application;
int g_holders = 0;

QtMessageHandler g_previous_handler = nullptr;

void FatalDuringStartup(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    if (type != QtFatalMsg) {
        if (g_previous_handler != nullptr) {
            g_previous_handler(type, context, message);
        }
        return;
    }
    // No platform plugin could start (no display, for instance): Qt would abort; end as a failed view.
    std::fprintf(stderr, "%s\nFailed to create view controller.\n", qPrintable(message));
    std::fflush(stderr);
    std::_Exit(1);
}

} // namespace

void EnsureGuiApplication()
{
    if (QCoreApplication::instance() != nullptr) {
        return;
    }
    g_program_path = ProgramPath().toStdString();
    if (g_program_path.empty()) {
        g_program_path = "posengine";
    }
    g_argv[0] = g_program_path.data();
    g_previous_handler = qInstallMessageHandler(FatalDuringStartup);
    g_owned_application = std::make_unique<QApplication>(g_argc, g_argv);
    qInstallMessageHandler(g_previous_handler);
}

void HoldGuiApplication()
{
    EnsureGuiApplication();
    ++g_holders;
}

void ReleaseGuiApplication()
{
    if (g_holders > 0 && --g_holders == 0) {
        g_owned_application.reset();
    }
}

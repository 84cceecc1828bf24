#pragma once

#include <QString>

// The folder of the running program, where the project description's relative paths start.
QString ProgramFolder();

// The running program's own path, for the GUI application's first argument.
QString ProgramPath();

#pragma once

// Sends standard output and error to the parent's console, or to a new console when a debugger is
// attached; started from the desktop without a debugger, no console opens.
void SetUpConsole();

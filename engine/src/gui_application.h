// The process's application: the host's if it made one, otherwise one the engine makes and owns, a
// QApplication so that system dialogs such as the print dialog can open.
#pragma once

// Makes the application when there is none. The platform's windowing system must be reachable: when
// it is not, Qt cannot go on, so the process ends here with exit code 1 and says why.
void EnsureGuiApplication();

// A view controller holds the application while it lives; the engine's own application ends with
// the last holder.
void HoldGuiApplication();
void ReleaseGuiApplication();

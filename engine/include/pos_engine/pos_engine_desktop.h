/* What a desktop host needs besides pos_engine.h when the engine's view is the top-level window itself
 * (Linux): the screen's scale, the window's title, geometry and visibility, and the event loop.
 * Additive to pos_engine.h; sizes and positions are in physical pixels, like PosViewControllerCreate. */
#ifndef POS_ENGINE_POS_ENGINE_DESKTOP_H
#define POS_ENGINE_POS_ENGINE_DESKTOP_H

#include "pos_engine.h"

#ifdef __cplusplus
extern "C" {
#endif

/* Physical pixels per logical pixel of the screen that holds the logical point (x, y), or of the primary
 * screen when none does. Starts the windowing system connection if it is not up yet. */
POS_ENGINE_EXPORT double PosDesktopGetScaleFactorAt(int x, int y);

POS_ENGINE_EXPORT void PosViewSetWindowTitle(PosViewRef view, const char* title);

POS_ENGINE_EXPORT void PosViewSetWindowGeometry(PosViewRef view, int x, int y, int width, int height);

POS_ENGINE_EXPORT void PosViewShowWindow(PosViewRef view);

/* Runs the event loop on the calling thread. Returns 0 once the last window has been closed, 1 when the
 * application's entry point failed, or the code the application asked to exit with. */
POS_ENGINE_EXPORT int PosDesktopRunEventLoop(void);

#ifdef __cplusplus
}
#endif

#endif

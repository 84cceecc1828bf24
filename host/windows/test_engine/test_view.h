#pragma once

#include "test_engine_types.h"

// The view window: a child window that "renders" a frame when asked to redraw, since a hidden window
// never gets WM_PAINT. After the first frame it logs the host window's geometry and runs the actions
// listed in POS_TEST_ENGINE_ACTIONS.
bool CreateTestView(PosView& view, int width, int height);
void DestroyTestView(PosView& view);
void RequestFrame(PosView& view);

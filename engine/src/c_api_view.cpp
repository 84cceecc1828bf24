// The view controller and view functions of the embedding interface.
#include "view_controller.h"

#include <pos_engine/pos_engine.h>

#include <QQuickWindow>

#include <cstdio>
#include <memory>

PosViewControllerRef PosViewControllerCreate(int width, int height, PosEngineRef engine)
{
    // Ownership of the engine passes here at once, so a failed creation destroys it too. The
    // caller must not use or destroy the engine after this call, whatever it returns.
    std::unique_ptr<PosViewController> controller =
        PosViewController::Create(width, height, std::unique_ptr<PosEngine>(engine));
    if (!controller) {
        std::fprintf(stderr, "Failed to create view controller.\n");
        std::fflush(stderr);
        return nullptr;
    }
    return controller.release();
}

void PosViewControllerDestroy(PosViewControllerRef controller)
{
    // This also destroys the engine, which PosEngineDestroy refuses to do once it is running. Null
    // is accepted.
    delete controller;
}

PosEngineRef PosViewControllerGetEngine(PosViewControllerRef controller)
{
    // The controller keeps ownership; the pointer is valid only while the controller lives.
    return controller != nullptr ? controller->engine() : nullptr;
}

PosViewRef PosViewControllerGetView(PosViewControllerRef controller)
{
    // The view is a member of the controller and ends with it.
    return controller != nullptr ? controller->view() : nullptr;
}

bool PosViewControllerHandleTopLevelWindowProc(PosViewControllerRef /*controller*/, void* /*window*/,
                                               uint32_t /*message*/, uintptr_t /*wparam*/,
                                               intptr_t /*lparam*/, intptr_t* /*result*/)
{
    // Qt's own window handles its messages; the host's are not needed.
    return false;
}

void PosViewControllerForceRedraw(PosViewControllerRef controller)
{
    if (controller != nullptr) {
        controller->ForceRedraw();
    }
}

void PosViewControllerSetNextFrameCallback(PosViewControllerRef controller, PosNextFrameCallback callback,
                                           void* user_data)
{
    if (controller != nullptr) {
        controller->SetNextFrameCallback(callback, user_data);
    }
}

void PosEngineReloadSystemFonts(PosEngineRef engine)
{
    // The controller pointer is set when a view controller starts the engine; before that there is
    // nothing to redraw and the call does nothing.
    if (engine != nullptr && engine->controller != nullptr) {
        engine->controller->ReloadSystemFonts();
    }
}

void* PosViewGetNativeWindow(PosViewRef view)
{
    if (view == nullptr || view->window == nullptr) {
        return nullptr;
    }
    // winId creates the native window if there is none yet, so this works before the window is
    // shown.
    return reinterpret_cast<void*>(view->window->winId());
}

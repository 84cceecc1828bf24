// A running engine with its view: the Qt Quick window the application draws into, the QML engine, the
// application's entry point, and the one-shot next-frame callback.
#pragma once

#include "engine_state.h"

#include <pos_engine/pos_app.h>

#include <QPointer>

#include <memory>
#include <string>
#include <vector>

class QQmlEngine;
class QQuickWindow;

struct PosView {
    QQuickWindow* window = nullptr;
};

struct PosViewController {
    // Null when the application library or its entry point is missing; the reason is on stderr.
    static std::unique_ptr<PosViewController> Create(int width, int height,
                                                     std::unique_ptr<PosEngine> engine);

    ~PosViewController();
    PosViewController(const PosViewController&) = delete;
    PosViewController& operator=(const PosViewController&) = delete;

    PosEngine* engine() const { return engine_.get(); }
    PosView* view() { return &view_; }

    void SetNextFrameCallback(PosNextFrameCallback callback, void* user_data);
    void ForceRedraw();
    void ReloadSystemFonts();

private:
    PosViewController() = default;

    void StartApp();
    void RenderFrame();
    void OnFrameRendered();
    static void* FindPlugin(const PosAppContext* context, const char* plugin_name);

    std::unique_ptr<PosEngine> engine_;
    PosAppEntryPoint entry_point_ = nullptr;
    std::unique_ptr<QQmlEngine> qml_engine_;
    std::unique_ptr<QQuickWindow> window_;
    PosView view_;

    std::vector<const char*> argv_;
    PosAppContext context_{};

    // Frames before the application has built its root show nothing of it and do not count.
    bool app_started_ = false;
    bool redraw_pending_ = false;
    bool hidden_render_queued_ = false;
    PosNextFrameCallback frame_callback_ = nullptr;
    void* frame_user_data_ = nullptr;
};

#pragma once
// The window as the controller sees it: the view-model globals, the window's size in physical pixels and its
// scale factor, key-event dispatch and the size request. The real application window and the tests' fake
// window implement it, so every controller operation runs the same way with and without a screen.

#include <QObject>
#include <QPointer>
#include <QSize>
#include <QThread>
#include <cstdint>
#include <functional>
#include <memory>

#include "orvo_ui/ui/globals/globals.hpp"

class QKeyEvent;

namespace orvo_ui::bridge {

class Window : public QObject {
public:
    explicit Window(QObject* parent = nullptr) : QObject(parent) {}
    ~Window() override = default;

    // The view-model globals that the window's components bind to.
    virtual Globals& globals() = 0;
    // The window's size in physical pixels and the number of physical pixels per logical pixel.
    virtual QSize physical_size() const = 0;
    virtual double scale_factor() const = 0;
    // Delivers a key event to the window, which hands it to the focused item (if any), synchronously.
    virtual void send_key(QKeyEvent& event) = 0;
    // Asks for a window size in logical pixels.
    virtual void request_size(std::uint32_t width, std::uint32_t height) = 0;
    // Runs work on the window's thread once the window has shown its first frame, so that what the first
    // screen does not show does not hold that frame up. A window without a screen runs it at once.
    virtual void after_first_frame(std::function<void()> work) { work(); }

    Navigation& navigation() { return globals().navigation(); }
    Keyboard& keyboard() { return globals().keyboard(); }
    SystemStatus& system_status() { return globals().system_status(); }
    RunView& run_view() { return globals().run_view(); }
    ProgramList& program_list() { return globals().program_list(); }
    ProtocolView& protocol_view() { return globals().protocol_view(); }
    SettingsView& settings_view() { return globals().settings_view(); }
    GraphData& graph_data() { return globals().graph_data(); }
    ProgramEditor& program_editor() { return globals().program_editor(); }
    WifiView& wifi_view() { return globals().wifi_view(); }
    VersionView& version_view() { return globals().version_view(); }
    Metrics& metrics() { return globals().metrics(); }
};

// A handle that does not keep the window alive. It becomes strong (a usable pointer) only while the window
// exists and only on the thread that owns the window; everywhere else `lock` gives null.
class WeakWindow {
public:
    WeakWindow() = default;
    explicit WeakWindow(Window* window) : window_(window) {}

    Window* lock() const {
        Window* window = window_.data();
        if (window == nullptr || window->thread() != QThread::currentThread()) {
            return nullptr;
        }
        return window;
    }

private:
    QPointer<Window> window_;
};

}  // namespace orvo_ui::bridge

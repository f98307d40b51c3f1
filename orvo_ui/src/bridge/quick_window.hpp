#pragma once

#include <QKeyEvent>
#include <QQuickWindow>

#include "orvo_ui/src/bridge/window.hpp"

namespace orvo_ui {
class AppWindow;
}

namespace orvo_ui::bridge {

// The controller's view of the real application window. It lives as a child of the toolkit window, so it is
// gone (and every weak handle with it) as soon as that window is destroyed.
class QuickWindow final : public Window {
public:
    // Creates the adapter as a child of the application window's toolkit window; owned by that window.
    static QuickWindow* attach(AppWindow& app_window);

    Globals& globals() override;
    QSize physical_size() const override;
    double scale_factor() const override;
    void send_key(QKeyEvent& event) override;
    void request_size(std::uint32_t width, std::uint32_t height) override;
    void after_first_frame(std::function<void()> work) override;

private:
    QuickWindow(QQuickWindow* window, Globals& globals);

    QQuickWindow* window_;
    Globals* globals_;
};

}  // namespace orvo_ui::bridge

#include "orvo_ui/src/bridge/quick_window.hpp"

#include <QCoreApplication>

#include "orvo_ui/ui/app_window.hpp"

namespace orvo_ui::bridge {

QuickWindow::QuickWindow(QQuickWindow* window, Globals& globals) : window_(window), globals_(&globals) {
    setParent(window);
}

QuickWindow* QuickWindow::attach(AppWindow& app_window) {
    return new QuickWindow(app_window.window(), app_window.globals());
}

Globals& QuickWindow::globals() { return *globals_; }

QSize QuickWindow::physical_size() const {
    const double ratio = window_->devicePixelRatio();
    return QSize(qRound(window_->width() * ratio), qRound(window_->height() * ratio));
}

double QuickWindow::scale_factor() const { return window_->devicePixelRatio(); }

void QuickWindow::send_key(QKeyEvent& event) { QCoreApplication::sendEvent(window_, &event); }

void QuickWindow::request_size(std::uint32_t width, std::uint32_t height) {
    window_->resize(static_cast<int>(width), static_cast<int>(height));
}

void QuickWindow::after_first_frame(std::function<void()> work) {
    // A threaded render loop swaps on its own thread; the receiver context brings the call to this one.
    connect(window_, &QQuickWindow::frameSwapped, this, std::move(work), Qt::SingleShotConnection);
}

}  // namespace orvo_ui::bridge

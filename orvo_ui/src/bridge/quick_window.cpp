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
    // Queued: the work runs on this thread (a threaded render loop swaps on its own) and after the frame's
    // handling is done, not inside it.
    connect(window_, &QQuickWindow::frameSwapped, this, std::move(work),
            static_cast<Qt::ConnectionType>(Qt::QueuedConnection | Qt::SingleShotConnection));
}

}  // namespace orvo_ui::bridge

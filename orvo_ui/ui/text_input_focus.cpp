/*
 * Keeps a cached flag in step with the focus of one window: set_window and the window's focus
 * signal both end in update, which signals only a real change.
 */
#include "orvo_ui/ui/text_input_focus.hpp"

#include <QQuickItem>

namespace orvo_ui {

TextInputFocus::TextInputFocus(QObject* parent) : QObject(parent) {}

void TextInputFocus::set_window(QQuickWindow* window) {
    if (window_ == window) {
        return;
    }
    // Otherwise focus changes in the previous window would still call update.
    QObject::disconnect(focus_connection_);
    window_ = window;
    if (window_) {
        focus_connection_ =
            connect(window_, &QQuickWindow::activeFocusItemChanged, this, &TextInputFocus::update);
    }
    emit windowChanged();
    update();
}

bool TextInputFocus::accepts_text(const QQuickItem* item) {
    // The item is null while nothing has the focus.
    return item && item->flags().testFlag(QQuickItem::ItemAcceptsInputMethod) &&
           item->inputMethodQuery(Qt::ImEnabled).toBool();
}

void TextInputFocus::update() {
    const bool active = window_ && accepts_text(window_->activeFocusItem());
    if (active == active_) {
        return;
    }
    active_ = active;
    emit activeChanged();
}

}  // namespace orvo_ui

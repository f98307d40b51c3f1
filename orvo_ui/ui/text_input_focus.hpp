#pragma once

#include <QMetaObject>
#include <QObject>
#include <QPointer>
#include <QQuickWindow>
#include <QtQml/qqmlregistration.h>

class QQuickItem;

namespace orvo_ui {

// Tells whether a text input of a window has the keyboard focus, which QML offers no property for: it
// follows the window's active focus item and checks whether that item takes input-method text.
class TextInputFocus : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QQuickWindow* window READ window WRITE set_window NOTIFY windowChanged)
    Q_PROPERTY(bool active READ active NOTIFY activeChanged)

public:
    explicit TextInputFocus(QObject* parent = nullptr);

    QQuickWindow* window() const { return window_; }
    void set_window(QQuickWindow* window);
    bool active() const { return active_; }

    // True for an item that accepts typed text (an editable TextInput or TextEdit).
    static bool accepts_text(const QQuickItem* item);

signals:
    void windowChanged();
    void activeChanged();

private:
    void update();

    QPointer<QQuickWindow> window_;
    QMetaObject::Connection focus_connection_;
    bool active_ = false;
};

}  // namespace orvo_ui

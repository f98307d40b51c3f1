#include "orvo_ui/src/bridge/keyboard.hpp"

#include <QKeyEvent>

#include "orvo_ui/src/bridge/window.hpp"

namespace orvo_ui::bridge {

namespace {

// Key codes as the toolkit's key events carry them, from the text the bridge produces.
int key_code(const QString& text) {
    if (text.size() == 1) {
        switch (text.at(0).unicode()) {
            case 0x0008:
                return Qt::Key_Backspace;
            case 0x007F:
                return Qt::Key_Delete;
            case 0xF702:
                return Qt::Key_Left;
            case 0xF703:
                return Qt::Key_Right;
            default:
                // Printable characters: the toolkit's code of a character key is its upper-case letter.
                return static_cast<int>(text.at(0).toUpper().unicode());
        }
    }
    return 0;
}

}  // namespace

QString key_event_text(const QString& key) {
    if (key == u"backspace") {
        return QString(QChar(0x0008));
    }
    if (key == u"delete") {
        return QString(QChar(0x007F));
    }
    if (key == u"left") {
        return QString(QChar(0xF702));
    }
    if (key == u"right") {
        return QString(QChar(0xF703));
    }
    if (key == u"space") {
        return QStringLiteral(" ");
    }
    return key;
}

void press_key(Window& window, const QString& key) {
    const QString text = key_event_text(key);
    const int code = key_code(text);
    // Text fields edit and move the cursor by the key code and insert only printable text, so the control
    // characters of Backspace, Delete and the arrow keys are never typed.
    QKeyEvent press(QEvent::KeyPress, code, Qt::NoModifier, text);
    window.send_key(press);
    QKeyEvent release(QEvent::KeyRelease, code, Qt::NoModifier, text);
    window.send_key(release);
}

}  // namespace orvo_ui::bridge

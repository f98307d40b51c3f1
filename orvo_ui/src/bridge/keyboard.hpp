#pragma once
// The keyboard bridge: each key of the on-screen keyboard becomes a key press and a key release sent to the
// window, which hands them to the focused text field as if a physical keyboard had been used.

#include <QString>

namespace orvo_ui::bridge {

class Window;

// The text of the key event for an on-screen key name: the key codes of Backspace, Delete and the arrow keys
// for "backspace", "delete", "left" and "right", a blank for "space", any other text unchanged.
QString key_event_text(const QString& key);

// Sends the key press and the key release of the on-screen key to the window.
void press_key(Window& window, const QString& key);

}  // namespace orvo_ui::bridge

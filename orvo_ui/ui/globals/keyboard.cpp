/*
 * Stores whether the keyboard is numeric, written through set_if_changed with its signal.
 */
#include "orvo_ui/ui/globals/keyboard.hpp"

#include "orvo_ui/ui/globals/set_if_changed.hpp"

namespace orvo_ui {

Keyboard::Keyboard(QObject* parent) : QObject(parent) {}

void Keyboard::set_numeric(bool value) {
    set_if_changed(this, numeric_, value, &Keyboard::numericChanged);
}

}  // namespace orvo_ui

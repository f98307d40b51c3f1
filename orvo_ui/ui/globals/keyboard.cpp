#include "orvo_ui/ui/globals/keyboard.hpp"

namespace orvo_ui {

Keyboard::Keyboard(QObject* parent) : QObject(parent) {}

void Keyboard::set_numeric(bool value) {
    if (numeric_ == value) {
        return;
    }
    numeric_ = value;
    emit numericChanged();
}

}  // namespace orvo_ui

/*
 * Implements the status bar setters through set_if_changed, so an update that repeats the shown
 * values wakes no binding. Each value is stored on its own, and none is derived from another.
 */
#include "orvo_ui/ui/globals/system_status.hpp"

#include "orvo_ui/ui/globals/set_if_changed.hpp"

namespace orvo_ui {

SystemStatus::SystemStatus(QObject* parent) : QObject(parent) {}

// A new object already holds 0, so a first call with 0 raises no signal, while a first call with 2
// does.
void SystemStatus::set_signal_bars(int value) {
    set_if_changed(this, signal_bars_, value, &SystemStatus::signal_barsChanged);
}

void SystemStatus::set_connected(bool value) {
    set_if_changed(this, connected_, value, &SystemStatus::connectedChanged);
}

void SystemStatus::set_network_text(const QString& value) {
    set_if_changed(this, network_text_, value, &SystemStatus::network_textChanged);
}

void SystemStatus::set_temperature_text(const QString& value) {
    set_if_changed(this, temperature_text_, value, &SystemStatus::temperature_textChanged);
}

void SystemStatus::set_clock_text(const QString& value) {
    set_if_changed(this, clock_text_, value, &SystemStatus::clock_textChanged);
}

}  // namespace orvo_ui

#include "orvo_ui/ui/globals/system_status.hpp"

namespace orvo_ui {

SystemStatus::SystemStatus(QObject* parent) : QObject(parent) {}

void SystemStatus::set_signal_bars(int value) {
    if (signal_bars_ == value) {
        return;
    }
    signal_bars_ = value;
    emit signal_barsChanged();
}

void SystemStatus::set_connected(bool value) {
    if (connected_ == value) {
        return;
    }
    connected_ = value;
    emit connectedChanged();
}

void SystemStatus::set_network_text(const QString& value) {
    if (network_text_ == value) {
        return;
    }
    network_text_ = value;
    emit network_textChanged();
}

void SystemStatus::set_temperature_text(const QString& value) {
    if (temperature_text_ == value) {
        return;
    }
    temperature_text_ = value;
    emit temperature_textChanged();
}

void SystemStatus::set_clock_text(const QString& value) {
    if (clock_text_ == value) {
        return;
    }
    clock_text_ = value;
    emit clock_textChanged();
}

}  // namespace orvo_ui

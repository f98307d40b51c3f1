#include "orvo_ui/ui/globals/wifi_view.hpp"

namespace orvo_ui {

WifiView::WifiView(QObject* parent) : QObject(parent), networks_(this) {}

void WifiView::set_available(bool value) {
    if (available_ == value) {
        return;
    }
    available_ = value;
    emit availableChanged();
}

void WifiView::set_busy(bool value) {
    if (busy_ == value) {
        return;
    }
    busy_ = value;
    emit busyChanged();
}

void WifiView::set_connection_text(const QString& value) {
    if (connection_text_ == value) {
        return;
    }
    connection_text_ = value;
    emit connection_textChanged();
}

void WifiView::set_status_text(const QString& value) {
    if (status_text_ == value) {
        return;
    }
    status_text_ = value;
    emit status_textChanged();
}

void WifiView::set_log_text(const QString& value) {
    if (log_text_ == value) {
        return;
    }
    log_text_ = value;
    emit log_textChanged();
}

void WifiView::set_password(const QString& value) {
    if (password_ == value) {
        return;
    }
    password_ = value;
    emit passwordChanged();
}

void WifiView::set_radio_enabled(bool value) {
    if (radio_enabled_ == value) {
        return;
    }
    radio_enabled_ = value;
    emit radio_enabledChanged();
}

void WifiView::set_selected_saved(bool value) {
    if (selected_saved_ == value) {
        return;
    }
    selected_saved_ = value;
    emit selected_savedChanged();
}

void WifiView::set_selected_secured(bool value) {
    if (selected_secured_ == value) {
        return;
    }
    selected_secured_ = value;
    emit selected_securedChanged();
}

void WifiView::set_selected_ssid(const QString& value) {
    if (selected_ssid_ == value) {
        return;
    }
    selected_ssid_ = value;
    emit selected_ssidChanged();
}

}  // namespace orvo_ui

/*
 * Stores the state of the Wi-Fi page and announces changes to it. Every setter hands its field,
 * the new value and the matching signal to set_if_changed, so a new property needs its own signal
 * passed here. No setter touches another field: the selection's ssid, label, saved and secured
 * values have to be written one by one.
 */
#include "orvo_ui/ui/globals/wifi_view.hpp"

#include "orvo_ui/ui/globals/set_if_changed.hpp"

namespace orvo_ui {

// networks_ is a member and is destroyed before the QObject base, so having this view as its
// parent does not lead to a second deletion.
WifiView::WifiView(QObject* parent) : QObject(parent), networks_(this) {}

void WifiView::set_available(bool value) {
    set_if_changed(this, available_, value, &WifiView::availableChanged);
}

void WifiView::set_busy(bool value) {
    set_if_changed(this, busy_, value, &WifiView::busyChanged);
}

void WifiView::set_connection_text(const QString& value) {
    set_if_changed(this, connection_text_, value, &WifiView::connection_textChanged);
}

void WifiView::set_status_text(const QString& value) {
    set_if_changed(this, status_text_, value, &WifiView::status_textChanged);
}

void WifiView::set_log_text(const QString& value) {
    set_if_changed(this, log_text_, value, &WifiView::log_textChanged);
}

void WifiView::set_password(const QString& value) {
    set_if_changed(this, password_, value, &WifiView::passwordChanged);
}

void WifiView::set_radio_enabled(bool value) {
    set_if_changed(this, radio_enabled_, value, &WifiView::radio_enabledChanged);
}

void WifiView::set_selected_saved(bool value) {
    set_if_changed(this, selected_saved_, value, &WifiView::selected_savedChanged);
}

void WifiView::set_selected_secured(bool value) {
    set_if_changed(this, selected_secured_, value, &WifiView::selected_securedChanged);
}

void WifiView::set_selected_ssid(const QString& value) {
    set_if_changed(this, selected_ssid_, value, &WifiView::selected_ssidChanged);
}

void WifiView::set_selected_label(const QString& value) {
    set_if_changed(this, selected_label_, value, &WifiView::selected_labelChanged);
}

}  // namespace orvo_ui

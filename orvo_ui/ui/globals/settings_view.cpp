/*
 * Stores the settings page values and notifies only on a real change, with no range check.
 */
#include "orvo_ui/ui/globals/settings_view.hpp"

#include "orvo_ui/ui/globals/set_if_changed.hpp"

namespace orvo_ui {

SettingsView::SettingsView(QObject* parent) : QObject(parent) {}

void SettingsView::set_data_dir(const QString& value) {
    set_if_changed(this, data_dir_, value, &SettingsView::data_dirChanged);
}

void SettingsView::set_resolution_text(const QString& value) {
    set_if_changed(this, resolution_text_, value, &SettingsView::resolution_textChanged);
}

// QML writes through this too. An equal value coming back from the slider is dropped, which ends
// the update loop.
void SettingsView::set_sim_speed(float value) {
    set_if_changed(this, sim_speed_, value, &SettingsView::sim_speedChanged);
}

}  // namespace orvo_ui

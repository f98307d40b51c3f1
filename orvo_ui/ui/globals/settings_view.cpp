#include "orvo_ui/ui/globals/settings_view.hpp"

namespace orvo_ui {

SettingsView::SettingsView(QObject* parent) : QObject(parent) {}

void SettingsView::set_data_dir(const QString& value) {
    if (data_dir_ == value) {
        return;
    }
    data_dir_ = value;
    emit data_dirChanged();
}

void SettingsView::set_resolution_text(const QString& value) {
    if (resolution_text_ == value) {
        return;
    }
    resolution_text_ = value;
    emit resolution_textChanged();
}

void SettingsView::set_sim_speed(float value) {
    if (sim_speed_ == value) {
        return;
    }
    sim_speed_ = value;
    emit sim_speedChanged();
}

}  // namespace orvo_ui

/*
 * Carries settings between the held AppSettings and the page's properties, one method for each
 * direction. Both lock the window first and return when it is gone, so a save without a window
 * changes neither the speed in effect nor the file.
 */
#include "orvo_ui/src/bridge/settings_controller.hpp"

#include <algorithm>
#include <string>

#include "orvo_ui/src/bridge/controller.hpp"

namespace orvo_ui::bridge {

SettingsController::SettingsController(WeakWindow window, orvo_core::AppSettings settings)
    : window_(std::move(window)), settings_(std::move(settings)) {}

void SettingsController::push_settings() {
    Window* w = window_.lock();
    if (!w) {
        return;
    }
    const float speed = static_cast<float>(settings_.sim_speed);
    const QString resolution = QString::fromStdString(std::to_string(settings_.display.width_px) + " × " +
                                                      std::to_string(settings_.display.height_px) + " px");
    const QString data_dir = QString::fromStdString(settings_.data_root.string());
    w->settings_view().set_sim_speed(speed);
    w->settings_view().set_resolution_text(resolution);
    w->settings_view().set_data_dir(data_dir);
}

void SettingsController::save_settings() {
    Window* w = window_.lock();
    if (!w) {
        return;
    }
    const double v = static_cast<double>(w->settings_view().sim_speed());
    // The limited value is stored before the file is written: a slider at 250 gives 100 in effect
    // and in the file, and a failed write still leaves 100 in effect.
    settings_.sim_speed = orvo_core::limit_sim_speed(v);
    auto saved = settings_.save();
    if (saved) {
        UiController::set_status(*w, std::string_view("Einstellungen gespeichert"));
    } else {
        UiController::set_status(*w, "Einstellungen: " + saved.error().text());
    }
}

}  // namespace orvo_ui::bridge

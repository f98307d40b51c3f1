// The settings page: showing the settings and saving the simulation speed.

#include <algorithm>

#include "orvo_ui/src/bridge/controller.hpp"

namespace orvo_ui::bridge {

// Nothing is shown when the window is gone. The speed is narrowed to float for the page, while the
// settings keep the double.
void UiController::push_settings() {
    Window* w = window();
    if (!w) {
        return;
    }
    const orvo_core::AppSettings& settings = state_->settings;
    const float speed = static_cast<float>(settings.sim_speed);
    const QString resolution = QString::fromStdString(std::to_string(settings.display.width_px) + " × " +
                                                      std::to_string(settings.display.height_px) + " px");
    const QString data_dir = QString::fromStdString(settings.data_root.string());
    w->settings_view().set_sim_speed(speed);
    w->settings_view().set_resolution_text(resolution);
    w->settings_view().set_data_dir(data_dir);
}

void UiController::save_settings() {
    Window* w = window();
    if (!w) {
        return;
    }
    const double v = static_cast<double>(w->settings_view().sim_speed());
    // Limits the speed before storing it, so 0.2 becomes 1 and 250 becomes 100. The page isn't
    // written back here: its slider stays at 250 until push_settings runs. As the assignment
    // precedes the write, a failed save leaves the new speed in effect.
    state_->settings.sim_speed = std::clamp(v, 1.0, 100.0);
    auto saved = state_->settings.save();
    if (saved) {
        set_status(*w, std::string_view("Einstellungen gespeichert"));
    } else {
        set_status(*w, "Einstellungen: " + saved.error().text());
    }
}

}  // namespace orvo_ui::bridge

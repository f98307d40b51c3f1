#pragma once
// The settings page: showing the settings in effect and saving the simulation speed. Owns the settings.

#include <filesystem>

#include "orvo_core/src/settings.hpp"
#include "orvo_ui/src/bridge/window.hpp"

namespace orvo_ui::bridge {

class SettingsController {
public:
    SettingsController(WeakWindow window, orvo_core::AppSettings settings);

    // SettingsView: the speed in effect, the design size and the data root.
    void push_settings();
    // Stores the slider's speed, limited to 1 … 100, in effect at once and in settings.json.
    void save_settings();

    // The speed the simulation runs at.
    double sim_speed() const { return settings_.sim_speed; }
    // Where all data lives; never changes while the program runs.
    const std::filesystem::path& data_root() const { return settings_.data_root; }

private:
    WeakWindow window_;
    orvo_core::AppSettings settings_;
};

}  // namespace orvo_ui::bridge

#pragma once
// Start-up: the data directory, the settings, the sample program, the window with its controller, and the
// event loop. Start-up is the only place where a failure ends the process.

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>

#include "orvo_core/src/result.hpp"
#include "orvo_core/src/settings.hpp"
#include "orvo_deploy/src/config.hpp"
#include "orvo_ui/src/bridge/controller.hpp"
#include "orvo_ui/src/bridge/window.hpp"
#include "orvo_ui/ui/app_window.hpp"

namespace orvo_ui::app {

// What start-up reads before the window opens.
struct Prepared {
    orvo_core::AppSettings settings;
    orvo_deploy::DeployConfig config;
};

// The open window and the controller installed on it. Destroy the controller handle first, then the window.
struct Session {
    std::unique_ptr<AppWindow> window;
    bridge::Window* view = nullptr;
    std::shared_ptr<bridge::UiController> controller;
};

// Creates the programs and protocols directories, removes the leftovers of interrupted writes in them and in the
// data root and those of the tag files beside it, loads the settings and the deployment configuration (defaults
// on any problem) and saves the sample program (orvo_core::sample_program) when no readable program exists. The
// error is the operating system's or the store's text.
orvo_core::Result<Prepared, std::string> prepare(const std::filesystem::path& data_root);

// Creates the window at the configured design size and installs a new controller on it; the error is the
// toolkit's text.
orvo_core::Result<Session, std::string> open(Prepared prepared);

// The whole start-up with the data root "data", then the event loop until the window closes. Then the tools
// still running that only read are ended, and a version switch under way is waited for.
orvo_core::Result<void, std::string> run();

// Gives the window its design size: the design canvas, scale 1 and a window of that many logical pixels.
void apply_display_settings(bridge::Window& window, std::uint32_t width_px, std::uint32_t height_px);

}  // namespace orvo_ui::app

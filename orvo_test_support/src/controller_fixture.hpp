#pragma once
// A controller on a fake window, with its data root in a fresh temporary directory (programs and protocols
// directories created), for the tests that drive one feature of it as the screens do: through the callbacks
// of the view-model globals, reading back what the feature writes. `install` is left to the test, so it can
// prepare files first.

#include <filesystem>
#include <memory>

#include "orvo_core/src/settings.hpp"
#include "orvo_deploy/src/config.hpp"
#include "orvo_test_support/src/application.hpp"
#include "orvo_test_support/src/fake_window.hpp"
#include "orvo_test_support/src/temp_dir.hpp"
#include "orvo_ui/src/bridge/controller.hpp"

namespace orvo_test {

struct ControllerFixture {
    TempDir temp;
    std::filesystem::path data_root = temp.path / "data";
    std::unique_ptr<FakeWindow> window;
    std::shared_ptr<orvo_ui::bridge::UiController> controller;

    // The settings' data root is replaced by this fixture's.
    explicit ControllerFixture(orvo_core::AppSettings settings = {});
    // With this deployment configuration instead of the defaults.
    explicit ControllerFixture(orvo_deploy::DeployConfig config, orvo_core::AppSettings settings = {});
    ~ControllerFixture();
    ControllerFixture(const ControllerFixture&) = delete;
    ControllerFixture& operator=(const ControllerFixture&) = delete;

    orvo_ui::Globals& g() { return window->globals(); }
    std::filesystem::path programs() const;
    std::filesystem::path protocols() const;

    // The controller's features.
    orvo_ui::bridge::EditorController& editor() { return controller->editor(); }
    orvo_ui::bridge::ListsController& lists() { return controller->lists(); }
    orvo_ui::bridge::NavigationController& navigation() { return controller->navigation(); }
    orvo_ui::bridge::RunController& run() { return controller->run(); }
    orvo_ui::bridge::SettingsController& settings() { return controller->settings(); }
    orvo_ui::bridge::StatusBarController& status_bar() { return controller->status_bar(); }
    orvo_ui::bridge::VersionsController& versions() { return controller->versions(); }
    orvo_ui::bridge::WifiController& wifi() { return controller->wifi(); }
};

}  // namespace orvo_test

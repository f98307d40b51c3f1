/*
 * Builds the controller under test from the outside in: application, directories, window, then
 * controller. Both constructors end in the one taking a deployment configuration.
 */
#include "orvo_test_support/src/controller_fixture.hpp"

#include "orvo_core/src/storage.hpp"
#include "orvo_deploy/src/config.hpp"
#include "orvo_ui/src/bridge/window.hpp"

namespace orvo_test {

ControllerFixture::ControllerFixture(orvo_core::AppSettings settings)
    : ControllerFixture(orvo_deploy::DeployConfig::defaults(), std::move(settings)) {}

ControllerFixture::ControllerFixture(orvo_deploy::DeployConfig config, orvo_core::AppSettings settings) {
    ensure_application();
    std::filesystem::create_directories(orvo_core::programs_dir(data_root));
    std::filesystem::create_directories(orvo_core::protocols_dir(data_root));
    // Set before the settings are moved into the controller, which would otherwise work on the
    // caller's data root.
    settings.data_root = data_root;
    // The window must exist first, as the controller gets only a weak handle made from its raw
    // pointer.
    window = std::make_unique<FakeWindow>();
    controller = orvo_ui::bridge::UiController::create(orvo_ui::bridge::WeakWindow(window.get()), std::move(settings),
                                                       std::move(config));
}

ControllerFixture::~ControllerFixture() {
    // The globals' handlers hold the controller; dropping the window lets it go.
    controller.reset();
    // Members are destroyed after this body in reverse order, so the temporary directory goes
    // last.
    window.reset();
}

std::filesystem::path ControllerFixture::programs() const { return orvo_core::programs_dir(data_root); }

std::filesystem::path ControllerFixture::protocols() const { return orvo_core::protocols_dir(data_root); }

}  // namespace orvo_test

/*
 * Drives the settings page through a whole controller: a test sets the slider property, emits the
 * page's save signal and checks the status message, the speed in effect and the file read back.
 * The display test goes the other way, from given settings to the page's texts.
 */
#include "orvo_ui/src/bridge/settings_controller.hpp"

#include <gtest/gtest.h>

#include "orvo_test_support/src/controller_fixture.hpp"
#include "orvo_ui/src/bridge/controller.hpp"

namespace orvo_ui::bridge {
namespace {

namespace fs = std::filesystem;
using orvo_test::ControllerFixture;

TEST(Settings, SavingStoresTheLimitedSpeed) {
    // 0.2 and 250 lie outside the range and land on its ends; 1 and 100 are the ends themselves
    // and must pass unchanged.
    const std::pair<float, double> cases[] = {{35.0f, 35.0}, {0.2f, 1.0}, {250.0f, 100.0}, {1.0f, 1.0}, {100.0f, 100.0}};
    for (const auto& [typed, saved] : cases) {
        ControllerFixture f;
        f.controller->install();
        f.g().settings_view().set_sim_speed(typed);
        emit f.g().settings_view().save();
        EXPECT_EQ(f.g().navigation().status_message(), "Einstellungen gespeichert") << typed;
        EXPECT_EQ(f.settings().sim_speed(), saved) << typed;
        EXPECT_EQ(orvo_core::AppSettings::load_or_default(f.data_root).sim_speed, saved) << typed;
        // The page keeps what the slider says until it is pushed again.
        EXPECT_EQ(f.g().settings_view().sim_speed(), typed);
    }
}

TEST(Settings, AFailedWriteIsReportedAndTheSpeedStaysInEffect) {
    ControllerFixture f;
    f.controller->install();
    // A directory under the file's name makes the write fail, since no regular file can take its
    // place.
    fs::create_directories(f.data_root / "settings.json");
    f.g().settings_view().set_sim_speed(35.0f);
    emit f.g().settings_view().save();
    EXPECT_TRUE(f.g().navigation().status_message().startsWith("Einstellungen: IO-Fehler: "))
        << f.g().navigation().status_message().toStdString();
    EXPECT_EQ(f.settings().sim_speed(), 35.0);
}

TEST(Settings, PageShowsTheDisplaySizeAndDataRoot) {
    orvo_core::AppSettings settings;
    settings.display = {800, 480};
    settings.sim_speed = 2.5;
    ControllerFixture f(settings);
    f.controller->install();
    // 2.5 is exact in binary, so narrowing it to float loses nothing and plain equality holds.
    EXPECT_EQ(f.g().settings_view().sim_speed(), 2.5f);
    EXPECT_EQ(f.g().settings_view().resolution_text(), "800 × 480 px");
    EXPECT_EQ(f.g().settings_view().data_dir(), QString::fromStdString(f.data_root.string()));
}

}  // namespace
}  // namespace orvo_ui::bridge

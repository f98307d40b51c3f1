/*
 * Tests the controller from the outside: a fixture supplies window, controller and temporary
 * folders, the tests emit view-model signals as QML would, and then read the view-model properties
 * and the files. What lies in the folders before install() is what the start lists show. Unless a
 * test holds the first frame back, the work waiting for it runs inside install(), so no tick is
 * needed. The first group covers start, status message and a missing window, the second the page
 * changes with their loading and the question about unsaved changes.
 */
#include "orvo_ui/src/bridge/controller.hpp"

#include <gtest/gtest.h>

#include <thread>

#include "orvo_core/src/protocol.hpp"
#include "orvo_core/src/sample_program.hpp"
#include "orvo_core/src/storage.hpp"
#include "orvo_test_support/src/bytes.hpp"
#include "orvo_test_support/src/controller_fixture.hpp"
#include "orvo_ui/src/bridge/editor_controller.hpp"
#include "orvo_ui/src/bridge/lists_controller.hpp"
#include "orvo_ui/src/bridge/run_controller.hpp"
#include "orvo_ui/src/bridge/status_bar_controller.hpp"
#include "orvo_ui/src/bridge/window.hpp"

namespace orvo_ui::bridge {
namespace {

namespace fs = std::filesystem;
using orvo_test::ControllerFixture;
using orvo_test::write_bytes;

// EXPECT and not ASSERT, because the fatal macros of GoogleTest return without a value and so fit
// only functions returning void.
orvo_core::Program save_sample(const fs::path& dir) {
    orvo_core::Program program = orvo_core::sample_program();
    EXPECT_TRUE(orvo_core::ProgramStore::save(dir, program));
    return program;
}

TEST(Controller, InstallShowsEveryListAndStatusBeforeTheFirstTick) {
    ControllerFixture f;
    const orvo_core::Program sample = save_sample(f.programs());
    orvo_core::ProtocolLog log = orvo_core::ProtocolLog::start(sample.id, sample.name);
    ASSERT_TRUE(orvo_core::ProtocolStore::save(f.protocols(), log.run()));
    // Paths that do not exist keep the status bar independent of the hardware of the test machine.
    // They must be set before install(), which already updates the status bar once.
    f.status_bar().set_probe_paths({f.temp.path / "no-such-dir", f.temp.path / "no-wireless"});

    f.controller->install();

    // A fatal check, because the next line reads row 0 and would reach past the end of an empty
    // list.
    ASSERT_EQ(f.g().program_list().programs_rows().size(), 1u);
    EXPECT_EQ(f.g().program_list().programs_rows()[0].name, "Beispiel Glasur");
    // No run survives the process: the protocol left running is shown closed.
    ASSERT_EQ(f.g().protocol_view().protocols_rows().size(), 1u);
    EXPECT_EQ(f.g().protocol_view().protocols_rows()[0].title, "Beispiel Glasur — abgebrochen");
    EXPECT_EQ(f.g().settings_view().sim_speed(), 10.0f);
    EXPECT_EQ(f.g().settings_view().resolution_text(), "1024 × 800 px");
    EXPECT_EQ(f.g().settings_view().data_dir(), QString::fromStdString(f.data_root.string()));
    EXPECT_EQ(f.g().version_view().app_version(), "unbekannt");
    EXPECT_EQ(f.g().version_view().hint(),
              "Keine CDN-/Repository-URL konfiguriert. Bitte data/deploy.json ausfüllen (cdn_base / system_cdn_base).");
    EXPECT_TRUE(f.g().wifi_view().available());
    EXPECT_EQ(f.g().wifi_view().connection_text(), "ausgeschaltet");
    EXPECT_EQ(f.g().system_status().temperature_text(), "20 °C");
    EXPECT_EQ(f.g().system_status().network_text(), "—");
    // The time differs from run to run, so only the length is checked: five characters, as in
    // 14:05.
    EXPECT_EQ(f.g().system_status().clock_text().size(), 5);
    EXPECT_EQ(f.g().navigation().current_page(), AppPage::Menu);
}

TEST(Controller, StatusMessageIsSetAndClearedThroughTheBanner) {
    ControllerFixture f;
    // The two calls cover both overloads, first the string_view, then the QString. A null QString
    // counts as empty and compares equal to "".
    UiController::set_status(*f.window, std::string_view("Gespeichert"));
    EXPECT_EQ(f.g().navigation().status_message(), "Gespeichert");
    UiController::set_status(*f.window, QString());
    EXPECT_EQ(f.g().navigation().status_message(), "");
}

TEST(Controller, DoesNothingWithoutItsWindowOrOffTheWindowsThread) {
    ControllerFixture f;
    const orvo_core::Program sample = save_sample(f.programs());
    f.controller->install();
    const QString id = QString::fromStdString(sample.id.to_string());

    // Another thread: the handle does not turn strong, so nothing starts.
    std::thread([&] { f.run().start_run(id); }).join();
    // The thread has been joined, so its call is over before the runner is looked at, and the two
    // threads never touch it at once.
    EXPECT_EQ(f.run().runner().state(), orvo_core::RunnerState::Ready);
    EXPECT_EQ(f.g().navigation().current_page(), AppPage::Menu);

    // The window gone: operations and ticks change nothing and report nothing.
    std::shared_ptr<UiController> controller = f.controller;
    // Only the window goes. The local handle still holds the controller, so the calls below reach
    // a living object whose window() gives null.
    f.window.reset();
    controller->run().start_run(id);
    controller->tick();
    controller->lists().delete_program(id);
    EXPECT_EQ(controller->run().runner().state(), orvo_core::RunnerState::Ready);
    // The file is still there, so the deletion stopped before it touched the disk. The empty
    // protocol folder in turn shows that no run was begun.
    EXPECT_TRUE(fs::exists(f.programs() / (sample.id.to_string() + ".json")));
    EXPECT_TRUE(fs::is_empty(f.protocols()));
}

TEST(Navigation, BackLeadsEveryPageToItsParent) {
    ControllerFixture f;
    f.controller->install();
    // The menu is its own parent, so going back there stays put. Every other page reaches it in
    // one or two steps, for example Wifi, Settings, Menu.
    const std::pair<AppPage, AppPage> cases[] = {
        {AppPage::Menu, AppPage::Menu},           {AppPage::RunSelect, AppPage::Menu},
        {AppPage::Run, AppPage::Menu},            {AppPage::Programs, AppPage::Menu},
        {AppPage::ProgramEdit, AppPage::Programs}, {AppPage::Protocols, AppPage::Menu},
        {AppPage::ProtocolDetail, AppPage::Protocols}, {AppPage::Settings, AppPage::Menu},
        {AppPage::Versions, AppPage::Settings},   {AppPage::Wifi, AppPage::Settings},
    };
    for (const auto& [page, parent] : cases) {
        // The page is set directly, past navigate(), so nothing is loaded on the way in. No editor
        // is open either, so the ProgramEdit row leads back without a question.
        f.g().navigation().set_current_page(page);
        // An old text is planted so that an empty message afterwards proves it was cleared. The
        // page number after each check names the row that failed.
        f.g().navigation().set_status_message("alt");
        emit f.g().navigation().back();
        EXPECT_EQ(f.g().navigation().current_page(), parent) << static_cast<int>(page);
        EXPECT_EQ(f.g().navigation().status_message(), "") << static_cast<int>(page);
    }
}

// The main menu shows neither list: with a screen they are read after the first frame, or at the first tick
// when that comes first, and only once.
TEST(Controller, TheListsOfTheStartWaitForTheFirstFrameOrTheFirstTick) {
    // Both orders are run, each with a fixture of its own, since the lists are read only once per
    // controller.
    for (const bool frame_first : {true, false}) {
        SCOPED_TRACE(frame_first ? "frame first" : "tick first");
        ControllerFixture f;
        const orvo_core::Program sample = save_sample(f.programs());
        // Must be set before install(). Otherwise the work would run at once, and the list would
        // already be filled at the next check.
        f.window->hold_first_frame = true;
        f.controller->install();
        EXPECT_TRUE(f.g().program_list().programs_rows().empty());
        ASSERT_EQ(f.window->first_frame_work.size(), 1u);

        if (frame_first) {
            // Calls the stored work but leaves it in the container, as the window's first frame
            // would trigger it.
            f.window->first_frame_work.front()();
        } else {
            f.controller->tick();
        }
        ASSERT_EQ(f.g().program_list().programs_rows().size(), 1u);
        // The later of the two reads nothing again: a file that appears now waits for the page to be entered.
        orvo_core::ProtocolLog log = orvo_core::ProtocolLog::start(sample.id, sample.name);
        // Saved between the two triggers. Had the second one read the folder again, this protocol
        // would give a row, so the empty list at the end shows that the flag stopped it.
        ASSERT_TRUE(orvo_core::ProtocolStore::save(f.protocols(), log.run()));
        if (frame_first) {
            f.controller->tick();
        } else {
            f.window->first_frame_work.front()();
        }
        EXPECT_TRUE(f.g().protocol_view().protocols_rows().empty());
    }
}

TEST(Navigation, EnteringAPageLoadsWhatItShows) {
    ControllerFixture f;
    f.controller->install();
    // The starting point: nothing was stored before install(), so rows seen later can only come
    // from entering a page.
    ASSERT_TRUE(f.g().program_list().programs_rows().empty());

    // Files that appeared after start-up are listed when a list page is entered.
    const orvo_core::Program sample = save_sample(f.programs());
    emit f.g().navigation().navigate(AppPage::RunSelect);
    EXPECT_EQ(f.g().navigation().current_page(), AppPage::RunSelect);
    EXPECT_EQ(f.g().program_list().programs_rows().size(), 1u);

    // The file is removed behind the controller's back. Both RunSelect and Programs show the same
    // rows, so the list must be read again on entering and not merely be kept from the page
    // before.
    ASSERT_TRUE(orvo_core::ProgramStore::remove(f.programs(), sample.id));
    emit f.g().navigation().navigate(AppPage::Programs);
    EXPECT_TRUE(f.g().program_list().programs_rows().empty());

    orvo_core::ProtocolLog log = orvo_core::ProtocolLog::start(sample.id, sample.name);
    ASSERT_TRUE(orvo_core::ProtocolStore::save(f.protocols(), log.run()));
    emit f.g().navigation().navigate(AppPage::Protocols);
    EXPECT_EQ(f.g().protocol_view().protocols_rows().size(), 1u);

    // A slider moved but not saved: the settings page shows the speed in effect again.
    f.g().settings_view().set_sim_speed(42.0f);
    emit f.g().navigation().navigate(AppPage::Settings);
    EXPECT_EQ(f.g().settings_view().sim_speed(), 10.0f);

    // The exact hint is checked in the install test. Here it is enough that the planted text has
    // been replaced.
    f.g().version_view().set_hint("alt");
    emit f.g().navigation().navigate(AppPage::Versions);
    EXPECT_NE(f.g().version_view().hint(), "alt");
    EXPECT_EQ(f.g().navigation().current_page(), AppPage::Versions);

    // Back from the versions page is the settings page, which pushes the settings again.
    f.g().settings_view().set_sim_speed(42.0f);
    emit f.g().navigation().back();
    EXPECT_EQ(f.g().navigation().current_page(), AppPage::Settings);
    EXPECT_EQ(f.g().settings_view().sim_speed(), 10.0f);

    // A value from QML that names no page is ignored.
    emit f.g().navigation().navigate(static_cast<AppPage>(42));
    EXPECT_EQ(f.g().navigation().current_page(), AppPage::Settings);
}

TEST(Navigation, AListThatCannotBeReadKeepsItsRowsAndThePageIsShown) {
    ControllerFixture f;
    save_sample(f.programs());
    f.controller->install();
    ASSERT_EQ(f.g().program_list().programs_rows().size(), 1u);

    // A plain file in place of the folder makes the listing fail even for root, whom missing read
    // rights would not stop. Linux reports this as error 20, the number in the expected text.
    fs::remove_all(f.programs());
    write_bytes(f.programs(), "not a directory");
    emit f.g().navigation().navigate(AppPage::Programs);
    EXPECT_EQ(f.g().navigation().current_page(), AppPage::Programs);
    EXPECT_EQ(f.g().navigation().status_message(), "Programme laden: IO-Fehler: Not a directory (os error 20)");
    // The row from install() is still shown: a failed read does not empty the list.
    EXPECT_EQ(f.g().program_list().programs_rows().size(), 1u);
}

TEST(Navigation, LeavingTheEditorWithUnsavedChangesAsksFirst) {
    ControllerFixture f;
    const orvo_core::Program sample = save_sample(f.programs());
    f.controller->install();

    // A program never saved always counts as changed.
    emit f.g().program_list().create();
    ASSERT_EQ(f.g().navigation().current_page(), AppPage::ProgramEdit);
    ASSERT_TRUE(f.editor().state().has_value());
    f.g().navigation().set_status_message("Hinweis");
    // The change of page is put off, not refused: the dialog opens, the target is kept in
    // pending_page, and page and message stay as they were.
    emit f.g().navigation().navigate(AppPage::Menu);
    EXPECT_TRUE(f.g().program_editor().unsaved_dialog_open());
    EXPECT_EQ(f.g().navigation().current_page(), AppPage::ProgramEdit);
    EXPECT_EQ(f.g().navigation().status_message(), "Hinweis");
    // Fatal, because the next line reads through the optional.
    ASSERT_TRUE(f.editor().state().has_value());
    EXPECT_EQ(f.editor().state()->pending_page, AppPage::Menu);

    // Navigating to the edit page itself is no leaving: no check, the message goes, the page stays.
    f.g().program_editor().set_unsaved_dialog_open(false);
    emit f.g().navigation().navigate(AppPage::ProgramEdit);
    EXPECT_FALSE(f.g().program_editor().unsaved_dialog_open());
    EXPECT_EQ(f.g().navigation().status_message(), "");
    EXPECT_EQ(f.g().navigation().current_page(), AppPage::ProgramEdit);

    // A stored program opened and left unchanged: the editor goes and the program list is shown.
    emit f.g().program_list().open(QString::fromStdString(sample.id.to_string()));
    ASSERT_EQ(f.g().navigation().current_page(), AppPage::ProgramEdit);
    f.g().navigation().set_status_message("Hinweis");
    emit f.g().navigation().back();
    EXPECT_FALSE(f.g().program_editor().unsaved_dialog_open());
    // Going back has also dropped the editor state, so a later page change finds nothing to ask
    // about.
    EXPECT_FALSE(f.editor().state().has_value());
    EXPECT_EQ(f.g().navigation().current_page(), AppPage::Programs);
    EXPECT_EQ(f.g().navigation().status_message(), "");
}

}  // namespace
}  // namespace orvo_ui::bridge

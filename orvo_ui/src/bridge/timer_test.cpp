/*
 * Drives a controller through ControllerFixture and checks what reaches the view objects. The
 * scale tests resize the window and call tick(); the event tests send messages on a state's
 * events_tx, which show up in the view only after a tick. Other tests call a state's apply,
 * push_log or hint directly, without a tick. Tests that emit a view signal call install() first.
 * State and view are separate here: a field set on the state by hand stays out of the view until
 * something pushes it.
 */
#include <gtest/gtest.h>

#include <QSignalSpy>
#include <cmath>

#include "orvo_test_support/src/controller_fixture.hpp"
#include "orvo_ui/src/bridge/controller.hpp"
#include "orvo_ui/src/bridge/versions_controller.hpp"
#include "orvo_ui/src/bridge/wifi_controller.hpp"

namespace orvo_ui::bridge {
namespace {

using orvo_test::ControllerFixture;

// A name from outside as the screens show it, isolated from the text around it.
QString iso(const QString& name) { return QStringLiteral("\u2068") + name + QStringLiteral("\u2069"); }

// The scale is the smaller of width and height ratio, each physical size divided by the scale
// factor and then by the design size, held between 0.4 and 4.0.
TEST(TimerScale, FollowsTheWindowSizeWithinItsLimits) {
    struct Case {
        float design_w, design_h;
        QSize physical;
        double scale_factor;
        float expected;
    };
    // For 1280x800 at factor 1.0 the ratios are 1.25 and 1.0, so 1.0 wins; for 1536x1600 they are
    // 1.5 and 2.0, so 1.5 wins. A width of 0 gives ratio 0 and ends at the lower limit.
    const Case cases[] = {
        {1024, 800, {2048, 1600}, 2.0, 1.0f},      // a high-density screen of the design size
        {1024, 800, {1280, 800}, 1.0, 1.0f},       // the smaller of the two ratios
        {1024, 800, {1536, 1600}, 1.0, 1.5f},
        {1024, 800, {400, 300}, 1.0, 0.4f},        // 0.375, clamped
        {1024, 800, {20480, 16000}, 1.0, 4.0f},    // 20 times the design
        {800, 480, {1600, 960}, 1.0, 2.0f},
        {1024, 800, {0, 800}, 1.0, 0.4f},
        {1024, 800, {2048, 1600}, 0.0, 1.0f},      // no scale factor: untouched
        {0, 800, {2048, 1600}, 1.0, 1.0f},         // no design size: untouched
    };
    for (const Case& c : cases) {
        // A fresh fixture for each case: the rows that expect an untouched scale rely on the
        // initial 1.0 and would otherwise read the 0.4 left by the row before them.
        ControllerFixture f;
        f.g().metrics().set_design_width(c.design_w);
        f.g().metrics().set_design_height(c.design_h);
        f.window->set_physical_size(c.physical, c.scale_factor);
        f.controller->tick();
        EXPECT_FLOAT_EQ(f.g().metrics().scale(), c.expected)
            << c.physical.width() << "x" << c.physical.height() << " @" << c.scale_factor;
    }
}

TEST(TimerScale, WritesOnlyARealChange) {
    ControllerFixture f;
    QSignalSpy changed(&f.g().metrics(), &Metrics::scaleChanged);
    // 2048 / 2.0 / 1024 and 1600 / 2.0 / 800 both give 1.0, the scale the fixture starts with, so
    // there is nothing to write.
    f.window->set_physical_size({2048, 1600}, 2.0);
    f.controller->tick();
    EXPECT_EQ(changed.count(), 0);

    // 0.0005 away from the current value: left as it is.
    f.window->set_physical_size({1024, 800}, 1.0);
    f.g().metrics().set_scale(1.0005f);
    // Drops any signal from set_scale itself, so the count below covers the tick alone.
    changed.clear();
    f.controller->tick();
    EXPECT_EQ(changed.count(), 0);
    EXPECT_FLOAT_EQ(f.g().metrics().scale(), 1.0005f);

    // The ratios are 1100 / 1024, about 1.074, and 1000 / 800 = 1.25; the width decides, and the
    // step from 1.0005 is large enough to be written.
    f.window->set_physical_size({1100, 1000}, 1.0);
    f.controller->tick();
    EXPECT_EQ(changed.count(), 1);
    EXPECT_NEAR(f.g().metrics().scale(), 1100.0f / 1024.0f, 1e-6);
}

TEST(TimerEvents, VersionMessagesAreAppliedInOrderAndPushedOnce) {
    ControllerFixture f;
    f.controller->install();
    VersionsState& v = f.versions().state();
    v.busy = true;
    v.selected_branch = "main";
    // This commit is not in the list that arrives below, so the selection must be gone after the
    // tick.
    v.selected_commit = Commit{"abc", "a", "X", "01.01.2025 10:00", "Alt"};
    v.commits = {*v.selected_commit};
    v.events_tx.send({VersionEvent::Log{"git fetch"}});
    v.events_tx.send({VersionEvent::Commits{"main", {Commit{"f00d", "f00", "Eva", "02.01.2025 11:00", "Fix"},
                                                     Commit{"beef", "bee", "Eva", "01.01.2025 09:00", "Neu"}}}});
    v.events_tx.send({VersionEvent::Failed{"git fehlgeschlagen"}});

    // Three messages wait, and two of them add a log line. Pushing after each message instead of
    // once after the drain would raise this signal more than once.
    QSignalSpy pushed(&f.g().version_view(), &VersionView::log_textChanged);
    f.controller->tick();
    EXPECT_EQ(pushed.count(), 1);
    // A failure adds its message to the log as well as to the status text, after the lines that
    // came before it.
    EXPECT_EQ(f.g().version_view().log_text(), "git fetch\ngit fehlgeschlagen");
    EXPECT_FALSE(f.g().version_view().busy());
    EXPECT_EQ(f.g().version_view().selected_branch(), "main");
    EXPECT_EQ(f.g().version_view().selected_commit(), "");
    ASSERT_EQ(f.g().version_view().commits_rows().size(), 2u);
    // The detail line uses the short hash with each part isolated on its own, while the id stays
    // the full, undecorated hash because select_commit looks for an exact match.
    EXPECT_EQ(f.g().version_view().commits_rows()[0],
              (CommitListItem{iso("f00") + " · " + iso("02.01.2025 11:00") + " · " + iso("Eva"), "f00d",
                              iso("Fix")}));
    EXPECT_EQ(v.status_text, "git fehlgeschlagen");

    // Nothing waiting: nothing pushed.
    pushed.clear();
    f.controller->tick();
    EXPECT_EQ(pushed.count(), 0);
}

TEST(TimerEvents, VersionResultsReplaceListsAndSelections) {
    ControllerFixture f;
    VersionsState& v = f.versions().state();

    // The selected branch is missing from the new list, so the commits and the selected commit
    // that belonged to it have to go with it.
    v.selected_branch = "gone";
    v.commits = {Commit{"1", "1", "a", "d", "s"}};
    v.selected_commit = v.commits[0];
    v.apply({VersionEvent::Branches{{Branch{"main"}, Branch{"dev"}}}});
    EXPECT_EQ(v.status_text, "2 Branches geladen");
    EXPECT_FALSE(v.selected_branch);
    EXPECT_TRUE(v.commits.empty());
    EXPECT_FALSE(v.selected_commit);

    // A branch that is still in the list keeps its selection across a reload.
    v.selected_branch = "dev";
    v.apply({VersionEvent::Branches{{Branch{"main"}, Branch{"dev"}}}});
    EXPECT_EQ(v.selected_branch, "dev");

    v.busy = true;
    // One message carries both lists, as refresh_versions sends them for a download server;
    // applying it also moves the selection from "dev" to "releases".
    v.apply({VersionEvent::Releases{{Branch{"releases"}}, {Commit{"v1.4.0", "v1.4.0", "CDN", "info", "orvo.tar"}}}});
    EXPECT_FALSE(v.busy);
    EXPECT_EQ(v.status_text, "1 Release(s) vom CDN");
    EXPECT_EQ(v.selected_branch, "releases");
    EXPECT_EQ(v.commits.size(), 1u);

    v.apply({VersionEvent::Switched{orvo_deploy::InstalledVersion{"releases", "v1.4.0", "v1.4.0", "v1.4.0", {}}}});
    EXPECT_EQ(v.status_text, "Aktiv: \u2068v1.4.0\u2069");
}

TEST(TimerEvents, WifiMessagesUpdateTheStateAndTheView) {
    ControllerFixture f;
    f.controller->install();
    WifiState& w = f.wifi().state();
    w.busy = true;
    // Selected before the scan result arrives; the selection survives because the result contains
    // the same name.
    w.selected = "Werkstatt";
    w.events_tx.send({WifiEvent::Done{{WifiNetwork{"Werkstatt", true, true, true, 72}, WifiNetwork{"Gast", false, false, false, 15}},
                                      WifiStatus{"Werkstatt", true}}});
    f.controller->tick();
    EXPECT_FALSE(f.g().wifi_view().busy());
    EXPECT_EQ(f.g().wifi_view().status_text(), "2 Netze gefunden");
    EXPECT_EQ(f.g().wifi_view().connection_text(), "verbunden mit " + iso("Werkstatt"));
    EXPECT_EQ(f.g().wifi_view().selected_ssid(), "Werkstatt");
    EXPECT_EQ(f.g().wifi_view().selected_label(), iso("Werkstatt"));
    // Both flags come from the selected network's entry in the list, so they fall back to false
    // once that entry is gone.
    EXPECT_TRUE(f.g().wifi_view().selected_secured());
    EXPECT_TRUE(f.g().wifi_view().selected_saved());
    ASSERT_EQ(f.g().wifi_view().networks_rows().size(), 2u);
    // A signal of 72 % gives level 3 and 15 % gives level 1. The label is isolated for display;
    // the last member keeps the plain name, the form selected_ssid also uses.
    EXPECT_EQ(f.g().wifi_view().networks_rows()[0],
              (WifiListItem{true, 3, "verbunden · gespeichert · gesichert · 72 %", iso("Werkstatt"), true, true,
                            "Werkstatt"}));
    EXPECT_EQ(f.g().wifi_view().networks_rows()[1],
              (WifiListItem{false, 1, "offen · 15 %", iso("Gast"), false, false, "Gast"}));

    // The selected network gone from the next scan: deselected.
    w.events_tx.send({WifiEvent::Done{{WifiNetwork{"Gast", false, false, false, 50}}, WifiStatus{std::nullopt, true}}});
    f.controller->tick();
    EXPECT_EQ(f.g().wifi_view().selected_ssid(), "");
    EXPECT_FALSE(f.g().wifi_view().selected_secured());
    EXPECT_EQ(f.g().wifi_view().connection_text(), "nicht verbunden");

    // The client missing: unavailable; the list stays.
    w.events_tx.send({WifiEvent::Failed{"nmcli ist nicht verfügbar: No such file or directory (os error 2)", true}});
    f.controller->tick();
    EXPECT_FALSE(f.g().wifi_view().available());
    EXPECT_EQ(f.g().wifi_view().connection_text(), "nicht verfügbar");
    // The failure is the only log line: the two scan results before it wrote none.
    EXPECT_EQ(f.g().wifi_view().log_text(), "nmcli ist nicht verfügbar: No such file or directory (os error 2)");
    EXPECT_EQ(f.g().wifi_view().networks_rows().size(), 1u);
}

TEST(TimerEvents, BothLogsKeepOnlyTheirNewestLines) {
    ControllerFixture f;
    // 25 lines into a log of 20 drop the first 5, so w6 is the oldest left; 50 into 40 drop 10 and
    // leave v11.
    for (int i = 1; i <= 25; ++i) {
        f.wifi().state().push_log("w" + std::to_string(i));
    }
    for (int i = 1; i <= 50; ++i) {
        f.versions().state().push_log("v" + std::to_string(i));
    }
    ASSERT_EQ(f.wifi().state().log.size(), 20u);
    EXPECT_EQ(f.wifi().state().log.front(), "w6");
    EXPECT_EQ(f.wifi().state().log.back(), "w25");
    ASSERT_EQ(f.versions().state().log.size(), 40u);
    EXPECT_EQ(f.versions().state().log.front(), "v11");
    EXPECT_EQ(f.versions().state().log.back(), "v50");
}

TEST(WifiTask, OnlyOneOperationIsAcceptedAtATime) {
    ControllerFixture f;
    f.controller->install();
    EXPECT_TRUE(f.wifi().begin_wifi_task("Suche nach Netzen …"));
    EXPECT_TRUE(f.g().wifi_view().busy());
    EXPECT_EQ(f.g().wifi_view().status_text(), "Suche nach Netzen …");
    // No tick has ended the first task, so the second is refused and must leave both the log and
    // the status text as they were.
    EXPECT_FALSE(f.wifi().begin_wifi_task("Netze werden gelesen …"));
    EXPECT_EQ(f.wifi().state().log, std::vector<std::string>{"Suche nach Netzen …"});
    EXPECT_EQ(f.g().wifi_view().status_text(), "Suche nach Netzen …");
}

TEST(VersionSwitch, RequestFillsTheDialogUnlessAProgramRuns) {
    ControllerFixture f;
    f.controller->install();
    VersionView& view = f.g().version_view();

    // Nothing selected: nothing happens.
    emit view.request_switch();
    EXPECT_FALSE(view.confirm_dialog_open());

    f.versions().state().selected_branch = "main";
    f.versions().state().selected_commit = Commit{"a1b2c3d4e5", "a1b2c3d", "Eva", "01.01.2025 10:00", "Fix"};
    emit view.request_switch();
    EXPECT_TRUE(view.confirm_dialog_open());
    // The text names the target, then branch, short hash and subject, each isolated separately.
    const QString confirm = "Anwendung auf " + iso("main") + " · " + iso("a1b2c3d") + " · " + iso("Fix") + " setzen?";
    EXPECT_EQ(view.confirm_text(), confirm);

    // Cancelling only closes the dialog; its text stays until the next request overwrites it.
    emit view.cancel_switch();
    EXPECT_FALSE(view.confirm_dialog_open());
    EXPECT_EQ(view.confirm_text(), confirm);

    f.versions().state().target = orvo_deploy::nix::VersionTarget::System;
    // The selection is still complete, so only the running program can keep the dialog shut; the
    // refusal goes to the window's status line.
    f.g().run_view().set_running(true);
    emit view.request_switch();
    EXPECT_FALSE(view.confirm_dialog_open());
    EXPECT_EQ(f.g().navigation().status_message(), "Während eines laufenden Programms nicht möglich");
}

TEST(VersionSwitch, HintTellsWhatToConfigure) {
    ControllerFixture f;
    VersionsState& v = f.versions().state();
    v.status_text = "läuft";
    // With no address configured at all, the configuration hint takes precedence over the status
    // text.
    EXPECT_EQ(v.hint(),
              "Keine CDN-/Repository-URL konfiguriert. Bitte data/deploy.json ausfüllen (cdn_base / system_cdn_base).");
    // Only the system address is set while the target is still the application, so the hint asks
    // for the one that is missing.
    v.config.system_cdn_base = "https://cdn.example/system";
    v.status_text.clear();
    EXPECT_EQ(v.hint(), "orvo: cdn_base in deploy.json setzen.");
    // The surrounding spaces and the trailing slash do not appear in the hint.
    v.config.cdn_base = " https://cdn.example/app/ ";
    EXPECT_EQ(v.hint(), "orvo-Releases von https://cdn.example/app");
    // Once the target is configured, a status text that is not empty replaces the hint about the
    // source.
    v.status_text = "Branches werden geladen …";
    EXPECT_EQ(v.hint(), "Branches werden geladen …");
}

}  // namespace
}  // namespace orvo_ui::bridge

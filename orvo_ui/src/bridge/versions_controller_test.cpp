// The version operations of the controller as the versions page drives them: through the VersionView callbacks,
// with real worker threads, the controller's own timer step, the real curl against a download server on
// 127.0.0.1, the real git against a repository made by the test, and the platform tools as recording fakes.
#include "orvo_ui/src/bridge/versions_controller.hpp"

#include <gtest/gtest.h>

#include <cerrno>
#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "orvo_deploy/src/test_fake_tools.hpp"
#include "orvo_deploy/src/test_git_origin.hpp"
#include "orvo_deploy/src/test_http_server.hpp"
#include "orvo_test_support/src/bidi_leak.hpp"
#include "orvo_deploy/src/test_silent_server.hpp"
#include "orvo_deploy/src/test_time_limits.hpp"
#include "orvo_test_support/src/bytes.hpp"
#include "orvo_test_support/src/controller_fixture.hpp"
#include "orvo_ui/src/bridge/view_text.hpp"

namespace orvo_ui::bridge {
namespace {

namespace fs = std::filesystem;
using orvo_deploy::DeployConfig;
using orvo_deploy::fakes::FakeTools;
using orvo_deploy::fakes::GitOrigin;
using orvo_deploy::fakes::HttpServer;
using orvo_test::ControllerFixture;
using orvo_test::read_bytes;

using Calls = std::vector<std::vector<std::string>>;

// Good tags, odd lines and hostile tags: only "latest" and the plain "v…" forms may reach the install script.
const std::string listing =
    "# orvo releases\n"
    "\n"
    "2025-03-01 08:15 orvo-v1.4.0-aarch64.tar.gz\r\n"
    "2025-03-02 09:00 orvo-latest-aarch64.tar.gz\n"
    "2025-03-04 11:00 orvo-v1.10.0-rc.1+b7-aarch64.tar.gz\n"
    "orvo-v2.0.0-aarch64.tar.gz\n"
    "2025-03-03 10:00 orvo-v1.5.0;reboot-aarch64.tar.gz\n"
    "2025-03-03 10:00 orvo-v../../../etc/passwd-aarch64.tar.gz\n"
    "2025-03-03 10:00 orvo---help-aarch64.tar.gz\n"
    "2025-03-03 10:00 orvo-v0.0.0-aarch64.tar.gz\n"
    "2025-03-03 10:00 orvo-v1.6.0-x86_64.tar.gz\n"
    "2025-03-05 12:00 nixos-rpi-v24.05-aarch64.tar.gz\n";

QString q(const std::string& text) { return QString::fromStdString(text); }
// A name of the mirror or the download server as the page shows it, isolated from the text around it.
std::string iso(const std::string& name) { return "\u2068" + name + "\u2069"; }

// A controller with the platform tools as fakes first on PATH. The tools that may end this process (the
// install script, the system switch, the service restart) first copy versions.json as they find it, so a test
// can see whether the new version was recorded before them.
struct VersionsFixture {
    FakeTools fakes;
    fs::path seen = fakes.dir().path / "seen";
    std::unique_ptr<ControllerFixture> f;

    void start(DeployConfig config) {
        f = std::make_unique<ControllerFixture>(std::move(config));
        const std::string keep =
            "cp '" + (f->data_root / "versions.json").string() + "' '" + seen.string() + "' 2>/dev/null\n";
        fs::create_directories(seen);
        fakes.add_sudo();
        fakes.add("orvo-install", keep + "exit 0");
        fakes.add("nix", "echo /nix/store/aaa-orvo");
        fakes.add("nix-env");
        fakes.add("nixos-rebuild", keep + "exit 0");
        fakes.add("systemctl", keep + "exit 0");
        f->controller->install();
    }

    VersionView& view() { return f->g().version_view(); }
    VersionsController& versions() { return f->versions(); }
    QString status() { return f->g().navigation().status_message(); }
    std::string seen_record() const {
        return fs::exists(seen / "versions.json") ? read_bytes(seen / "versions.json") : std::string("<none>");
    }

    // Runs the controller's timer step until the running version operation has reported its result.
    bool finish() {
        for (int i = 0; i < 3000; ++i) {
            f->controller->tick();
            if (!versions().state().busy) return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        return false;
    }
};

TEST(VersionsController, ReleasesOfTheDownloadServerAndASwitchToOne) {
    HttpServer server([](const std::string&) { return HttpServer::Response{200, listing}; });
    VersionsFixture t;
    DeployConfig config;
    // The server's user and password must never show.
    config.cdn_base = "http://kiln:geheim@127.0.0.1:" + std::to_string(server.port()) + "//";
    t.start(config);
    const std::string base = "http://***@127.0.0.1:" + std::to_string(server.port());
    EXPECT_TRUE(t.view().configured());
    EXPECT_EQ(t.view().hint(), q("orvo-Releases von " + base));

    emit t.view().refresh();
    EXPECT_TRUE(t.view().busy());
    EXPECT_EQ(t.view().hint(), "orvo-Releases werden geladen …");
    ASSERT_TRUE(t.finish());
    EXPECT_EQ(t.view().hint(), "4 Release(s) vom CDN");
    EXPECT_EQ(t.view().selected_branch(), "releases");
    ASSERT_EQ(t.view().branches_rows().size(), 1u);
    EXPECT_EQ(t.view().branches_rows()[0].name, "releases");
    EXPECT_EQ(t.view().branches_rows()[0].detail, "");
    std::vector<QString> ids, details;
    for (const CommitListItem& row : t.view().commits_rows()) {
        ids.push_back(row.id);
        details.push_back(row.detail);
    }
    EXPECT_EQ(ids, (std::vector<QString>{"latest", "v2.0.0", "v1.4.0", "v1.10.0-rc.1+b7"}));
    EXPECT_EQ(details[0], q(iso("latest") + " · " + iso("2025-03-02 09:00") + " · " + iso("CDN")));
    EXPECT_EQ(details[1], q(iso("v2.0.0") + " · " + iso("orvo-v2.0.0-aarch64.tar.gz") + " · " + iso("CDN")));
    // The listing was fetched twice: once for the count, once for the list.
    EXPECT_EQ(server.targets(), (std::vector<std::string>{"/?ls=t", "/?ls=t"}));
    const QString log = t.view().log_text();
    EXPECT_TRUE(log.startsWith(q("CDN-Listing (Anwendung): " + base + "/?ls=t\n"))) << log.toStdString();
    EXPECT_FALSE(log.contains("geheim")) << log.toStdString();

    emit t.view().select_commit("v1.4.0");
    EXPECT_TRUE(t.view().can_switch());
    emit t.view().request_switch();
    EXPECT_TRUE(t.view().confirm_dialog_open());
    EXPECT_EQ(t.view().confirm_text(),
              q("Anwendung auf " + iso("releases") + " · " + iso("v1.4.0") + " · " + iso("orvo-v1.4.0-aarch64.tar.gz") +
                " setzen?"));
    emit t.view().confirm_switch();
    EXPECT_FALSE(t.view().confirm_dialog_open());
    const QString waiting = "Anwendung wird installiert — bitte warten. Die App bleibt bedienbar.";
    EXPECT_EQ(t.status(), waiting);
    EXPECT_EQ(t.view().hint(), waiting);
    EXPECT_TRUE(t.view().busy());
    ASSERT_TRUE(t.finish());

    EXPECT_EQ(t.view().hint(), q("Aktiv: " + iso("v1.4.0")));
    EXPECT_EQ(t.view().app_version(), q(iso("v1.4.0")));
    EXPECT_EQ(t.view().system_version(), "unbekannt");
    EXPECT_EQ(t.status(), waiting);
    // The tag is the install script's first and only argument, and the record was there when it started.
    EXPECT_EQ(t.fakes.calls(), (Calls{{"sudo", "-n", "/run/current-system/sw/bin/orvo-install", "v1.4.0"},
                                      {"sudo", "-n", "orvo-install", "v1.4.0"},
                                      {"orvo-install", "v1.4.0"}}));
    EXPECT_NE(t.seen_record().find("\"revision\": \"v1.4.0\""), std::string::npos) << t.seen_record();
    EXPECT_EQ(read_bytes(t.f->temp.path / "installed-app-version"), "v1.4.0\n");

    // The system has no source here: the refresh that the target change starts ends in the back end's text.
    emit t.view().select_target("system");
    EXPECT_EQ(t.view().target(), "system");
    EXPECT_FALSE(t.view().configured());
    EXPECT_TRUE(t.view().commits_rows().empty());
    EXPECT_EQ(t.view().hint(), "Branches werden geladen …");
    ASSERT_TRUE(t.finish());
    EXPECT_EQ(t.view().hint(), "Keine CDN- oder Repository-URL konfiguriert (deploy.json)");
    EXPECT_TRUE(t.view().log_text().endsWith("\nKeine CDN- oder Repository-URL konfiguriert (deploy.json)"));
    EXPECT_FALSE(t.view().log_text().contains("geheim"));
}

// A repository with two branches; the mirror is cloned by the first refresh and fetched by the next.
struct GitFixture : VersionsFixture {
    GitOrigin origin{fakes.dir().path / "origin"};
    std::string first, second;

    GitFixture() {
        first = origin.commit("Erster Stand", "Anna Töpfer", "2024-05-01T10:00:00+00:00");
        second = origin.commit("Kühlrampe", "Anna Töpfer", "2024-05-06T07:08:00+00:00");
        origin.branch("feature/haltezeit");
        origin.commit("Haltezeit", "Jörg Brenner", "2024-05-07T09:30:00+00:00");
        origin.checkout("main");
        DeployConfig config;
        config.repository_url = origin.path().string();
        config.mirror_path = (fakes.dir().path / "mirror.git").string();
        start(config);
    }

    std::vector<QString> subjects() {
        std::vector<QString> out;
        for (const CommitListItem& row : view().commits_rows()) out.push_back(row.subject);
        return out;
    }
    std::vector<QString> branch_names() {
        std::vector<QString> out;
        for (const BranchListItem& row : view().branches_rows()) out.push_back(row.name);
        return out;
    }
    // Selects the branch and waits for its commits.
    void open_branch(const QString& name) {
        emit view().select_branch(name);
        EXPECT_EQ(view().selected_branch(), name);
        EXPECT_EQ(view().hint(), "Commits von " + q(iso(name.toStdString())) + " werden geladen …");
        ASSERT_TRUE(finish());
    }
};

TEST(VersionsController, BranchesAndCommitsOfTheMirrorAndASystemSwitch) {
    GitFixture t;
    emit t.view().select_target("system");
    EXPECT_EQ(t.view().hint(), "Branches werden geladen …");
    ASSERT_TRUE(t.finish());
    EXPECT_EQ(t.view().hint(), "2 Branches geladen");
    EXPECT_EQ(t.branch_names(), (std::vector<QString>{"feature/haltezeit", "main"}));
    EXPECT_TRUE(t.view().log_text().startsWith("Spiegel-Klon wird angelegt …\n$ git clone --mirror "));

    t.open_branch("main");
    EXPECT_EQ(t.view().hint(), q("2 Commits in " + iso("main")));
    // git's field separator in the announced format is written out, not drawn as an empty box.
    EXPECT_TRUE(t.view().log_text().endsWith("--pretty=format:%H\\x1f%h\\x1f%an\\x1f%ad\\x1f%s --end-of-options main --"))
        << t.view().log_text().toStdString();
    EXPECT_EQ(t.subjects(), (std::vector<QString>{q(iso("Kühlrampe")), q(iso("Erster Stand"))}));
    EXPECT_EQ(t.view().commits_rows()[0].id, q(t.second));
    EXPECT_EQ(t.view().commits_rows()[0].detail,
              q(iso(t.second.substr(0, 7)) + " · " + iso("06.05.2024 07:08") + " · " + iso("Anna Töpfer")));

    // A commit selected, then another branch loaded: the selection goes.
    emit t.view().select_commit(q(t.second));
    EXPECT_TRUE(t.view().can_switch());
    t.open_branch("feature/haltezeit");
    EXPECT_EQ(t.view().selected_commit(), "");
    EXPECT_FALSE(t.view().can_switch());

    // New work upstream: the next refresh fetches it and keeps the branch selection, not the list.
    const std::string third = t.origin.commit("Neu: Abkühlkurve", "Anna Töpfer", "2024-05-08T12:00:00+00:00");
    t.open_branch("main");
    emit t.view().refresh();
    ASSERT_TRUE(t.finish());
    EXPECT_EQ(t.branch_names(), (std::vector<QString>{"main", "feature/haltezeit"}));
    EXPECT_EQ(t.view().selected_branch(), "main");
    EXPECT_TRUE(t.view().commits_rows().empty());
    t.open_branch("main");
    EXPECT_EQ(t.subjects(),
              (std::vector<QString>{q(iso("Neu: Abkühlkurve")), q(iso("Kühlrampe")), q(iso("Erster Stand"))}));

    emit t.view().select_commit(q(third));
    emit t.view().request_switch();
    EXPECT_EQ(t.view().confirm_text(),
              q("System auf " + iso("main") + " · " + iso(third.substr(0, 7)) + " · " + iso("Neu: Abkühlkurve") +
                " setzen?"));
    emit t.view().confirm_switch();
    const QString waiting =
        "System-Update läuft — bitte warten (kann mehrere Minuten dauern). Die App bleibt bedienbar.";
    EXPECT_EQ(t.status(), waiting);
    ASSERT_TRUE(t.finish());
    const QString summary = q(iso("main · " + third.substr(0, 7) + " · Neu: Abkühlkurve"));
    EXPECT_EQ(t.view().hint(), "Aktiv: " + summary);
    EXPECT_EQ(t.view().system_version(), summary);
    EXPECT_EQ(t.view().app_version(), "unbekannt");
    EXPECT_EQ(t.fakes.calls(), (Calls{{"nixos-rebuild", "switch", "--flake",
                                       "git+" + t.origin.path().string() + "?rev=" + third + "#rpi", "--max-jobs", "0"}}));
    EXPECT_NE(t.seen_record().find(third), std::string::npos) << t.seen_record();
    EXPECT_TRUE(t.view().log_text().endsWith("Systemkonfiguration wird aktiviert …\n$ nixos-rebuild switch --flake git+" +
                                             q(t.origin.path().string()) + "?rev=" + q(third) + "#rpi --max-jobs 0"));
}

// A branch, a subject and an author with bidirectional controls, through the real git: nothing the page
// shows can reorder the text after it, the rows and the log show the controls written out, and git gets the
// branch exactly as it is named (its commits come back).
TEST(VersionsController, BidirectionalControlsInNamesAreWrittenOutOnThePage) {
    GitFixture t;
    const std::string branch = "\u202ehaltezeit";
    t.origin.branch(branch);
    const std::string hash =
        t.origin.commit("Haltezeit \u2067länger", "J\u200förg\u202b", "2024-05-09T07:08:00+00:00");
    emit t.view().refresh();
    ASSERT_TRUE(t.finish());
    EXPECT_EQ(t.branch_names(), (std::vector<QString>{q(branch), "feature/haltezeit", "main"}));
    EXPECT_EQ(t.view().branches_rows()[0].label, q(iso("\\u202ehaltezeit")));

    emit t.view().select_branch(q(branch));
    EXPECT_EQ(t.view().hint(), q("Commits von " + iso("\\u202ehaltezeit") + " werden geladen …"));
    ASSERT_TRUE(t.finish());
    EXPECT_EQ(t.view().hint(), q("3 Commits in " + iso("\\u202ehaltezeit")));
    EXPECT_TRUE(t.view().log_text().endsWith(" --end-of-options \\u202ehaltezeit --"))
        << t.view().log_text().toStdString();
    const CommitListItem row = t.view().commits_rows().at(0);
    EXPECT_EQ(row.subject, q(iso("Haltezeit \\u2067länger")));
    EXPECT_EQ(row.detail, q(iso(hash.substr(0, 7)) + " · " + iso("09.05.2024 07:08") + " · " +
                            iso("J\\u200förg\\u202b")));

    emit t.view().select_commit(q(hash));
    emit t.view().request_switch();
    const QString confirm = t.view().confirm_text();
    emit t.view().confirm_switch();
    ASSERT_TRUE(t.finish());
    EXPECT_EQ(t.view().app_version(),
              q(iso("\\u202ehaltezeit · " + hash.substr(0, 7) + " · Haltezeit \\u2067länger")));
    for (const QString& shown : {confirm, t.view().hint(), t.view().app_version(), t.view().log_text(),
                                 t.view().branches_rows()[0].label, row.subject, row.detail}) {
        EXPECT_EQ(orvo_test::bidi_leak(shown), "");
    }
}

// A git that fails with one line of a million "://" and no "@": the page shows its start, cut, at once (the
// search for credentials once read the rest of the line again at every "://").
TEST(VersionsController, AToolErrorOfManyAddressesIsShownCut) {
    VersionsFixture t;
    t.fakes.add("git", "yes '://' | tr -d '\\n' | head -c 3000000 >&2\nexit 128");
    DeployConfig config;
    config.repository_url = "https://git.example.org/orvo.git";
    config.mirror_path = (t.fakes.dir().path / "mirror.git").string();
    t.start(config);
    emit t.view().refresh();
    ASSERT_TRUE(t.finish());
    const QString hint = t.view().hint();
    EXPECT_TRUE(hint.startsWith("git fehlgeschlagen (Code 128):\n://://")) << hint.left(80).toStdString();
    EXPECT_TRUE(hint.endsWith(QStringLiteral("…")));
    EXPECT_LE(static_cast<std::size_t>(hint.size()), outside_message_limit);
}

TEST(VersionsController, AnApplicationSwitchRecordsBeforeTheRestart) {
    GitFixture t;
    emit t.view().refresh();
    ASSERT_TRUE(t.finish());
    t.open_branch("main");
    emit t.view().select_commit(q(t.first));
    emit t.view().request_switch();
    emit t.view().confirm_switch();
    ASSERT_TRUE(t.finish());
    EXPECT_EQ(t.view().app_version(), q(iso("main · " + t.first.substr(0, 7) + " · Erster Stand")));
    EXPECT_EQ(t.fakes.names(), (std::vector<std::string>{"nix", "nix-env", "systemctl"}));
    EXPECT_EQ(t.fakes.calls().back(), (std::vector<std::string>{"systemctl", "restart", "--", "orvo.service"}));
    // The service restart found the new version recorded already.
    EXPECT_NE(t.seen_record().find(t.first), std::string::npos) << t.seen_record();
}

TEST(VersionsController, ASecondSwitchIsRefusedAndAFailedOneLeavesNoWaitingBanner) {
    GitFixture t;
    // The system switch waits for the test's go, then fails with an address that carries a password.
    const fs::path go = t.fakes.dir().path / "go";
    t.fakes.add("nixos-rebuild", "while [ ! -e '" + go.string() +
                                     "' ]; do sleep 0.02; done\n"
                                     "echo 'error: unable to download http://kiln:geheim@cache.example.org/x' >&2\n"
                                     "exit 1");
    emit t.view().select_target("system");
    ASSERT_TRUE(t.finish());
    t.open_branch("main");
    emit t.view().select_commit(q(t.second));
    emit t.view().request_switch();
    emit t.view().confirm_switch();
    ASSERT_TRUE(t.view().busy());

    // Whatever the page shows, nothing starts a second operation while the switch runs.
    const QString refused = "Während eines laufenden Versionsvorgangs nicht möglich";
    t.view().set_busy(false);
    t.view().set_can_switch(true);
    emit t.view().request_switch();
    EXPECT_FALSE(t.view().confirm_dialog_open());
    EXPECT_EQ(t.status(), refused);
    emit t.view().confirm_switch();
    EXPECT_EQ(t.status(), refused);
    emit t.view().refresh();
    emit t.view().select_target("app");
    emit t.view().select_branch("feature/haltezeit");
    EXPECT_EQ(t.versions().state().target, orvo_deploy::nix::VersionTarget::System);
    EXPECT_EQ(t.view().selected_branch(), "main");

    orvo_test::write_bytes(go, "");
    ASSERT_TRUE(t.finish());
    const std::string failure =
        "nixos-rebuild fehlgeschlagen (Code 1):\nerror: unable to download http://***@cache.example.org/x";
    EXPECT_EQ(t.view().hint(), q(failure));
    EXPECT_TRUE(t.view().log_text().endsWith(q("\n" + failure)));
    EXPECT_FALSE(t.view().log_text().contains("geheim"));
    EXPECT_EQ(t.status(), "Versionswechsel: nixos-rebuild fehlgeschlagen (Code 1)");
    EXPECT_EQ(t.fakes.names(), std::vector<std::string>{"nixos-rebuild"});
    // Lists and selections stay; the old (absent) record is back.
    EXPECT_EQ(t.view().selected_commit(), q(t.second));
    EXPECT_EQ(t.view().system_version(), "unbekannt");
    EXPECT_FALSE(fs::exists(t.f->data_root / "versions.json"));

    // A dialog opened before another operation began does not start a switch once that one runs.
    emit t.view().request_switch();
    ASSERT_TRUE(t.view().confirm_dialog_open());
    emit t.view().refresh();
    emit t.view().confirm_switch();
    EXPECT_FALSE(t.view().confirm_dialog_open());
    EXPECT_EQ(t.status(), refused);
    ASSERT_TRUE(t.finish());
    EXPECT_EQ(t.fakes.names(), std::vector<std::string>{"nixos-rebuild"});
}

// A git server that accepts the connection and never answers no longer holds the page for good: at git's time
// limit the refresh ends with a text that says so, and the page takes the next request.
TEST(VersionsController, ASilentGitServerEndsTheRefreshAndThePageIsUsableAgain) {
    const orvo_deploy::fakes::SilentServer server;
    const orvo_deploy::fakes::ShortTimeLimits limits(std::chrono::milliseconds(300));
    VersionsFixture t;
    DeployConfig config;
    config.repository_url = server.base() + "/orvo.git";
    config.mirror_path = (t.fakes.dir().path / "mirror.git").string();
    t.start(config);
    emit t.view().refresh();
    EXPECT_TRUE(t.view().busy());
    EXPECT_EQ(t.view().hint(), "Branches werden geladen …");
    ASSERT_TRUE(t.finish());
    const QString text = "git nach 300 ms abgebrochen (Zeitlimit überschritten)";
    EXPECT_FALSE(t.view().busy());
    EXPECT_EQ(t.view().hint(), text);
    EXPECT_TRUE(t.view().log_text().endsWith(text)) << t.view().log_text().toStdString();

    emit t.view().refresh();
    EXPECT_TRUE(t.view().busy());
    ASSERT_TRUE(t.finish());
}

TEST(VersionsController, AWorkerThatCannotStartLeavesTheStateIdle) {
    ControllerFixture f;
    f.controller->install();
    VersionsController& versions = f.versions();
    VersionView& view = f.g().version_view();
    versions.set_worker_starter([](std::function<void()>) { return EAGAIN; });
    const std::string text =
        "Hintergrundvorgang konnte nicht gestartet werden: Resource temporarily unavailable (os error 11)";

    emit view.refresh();
    EXPECT_FALSE(view.busy());
    EXPECT_EQ(view.log_text(), q(text));
    // Nothing is configured: the configuration hint stays ahead of the status.
    EXPECT_EQ(versions.state().status_text, text);

    versions.state().selected_branch = "main";
    versions.state().commits = {orvo_deploy::git::Commit{"abc", "abc", "A", "01.01.2024 00:00", "Fix"}};
    emit view.select_commit("abc");
    emit view.confirm_switch();
    EXPECT_FALSE(view.busy());
    EXPECT_EQ(f.g().navigation().status_message(), q("Versionswechsel: " + text));

    // A later operation starts as usual.
    versions.set_worker_starter(start_detached_worker);
    emit view.refresh();
    EXPECT_TRUE(view.busy());
    for (int i = 0; i < 1000 && versions.state().busy; ++i) {
        f.controller->tick();
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    EXPECT_EQ(versions.state().status_text, "Keine CDN- oder Repository-URL konfiguriert (deploy.json)");
}

TEST(VersionsController, KeepsTheNewestFortyLogLines) {
    ControllerFixture f;
    f.controller->install();
    VersionsState& state = f.versions().state();
    state.busy = true;
    for (int i = 1; i <= 50; ++i) {
        state.events_tx.send(VersionEvent{VersionEvent::Log{"Zeile " + std::to_string(i)}});
    }
    state.events_tx.send(VersionEvent{VersionEvent::Commits{"main", {}}});
    f.controller->tick();
    const QStringList lines = f.g().version_view().log_text().split('\n');
    ASSERT_EQ(lines.size(), 40);
    EXPECT_EQ(lines.front(), "Zeile 11");
    EXPECT_EQ(lines.back(), "Zeile 50");
    EXPECT_FALSE(f.g().version_view().busy());
    EXPECT_EQ(state.status_text, "0 Commits in " + iso("main"));
}

}  // namespace
}  // namespace orvo_ui::bridge

// The versions page in the real window with the real controller and its own timer: the operator lists the
// releases of a download server on 127.0.0.1 (real curl) and the branches and commits of a repository made by
// the test (real git, mirrored), for the application and for the system, and switches to a chosen version
// through the platform tools, here recording fakes first on PATH; the progress shows line by line in the log.
#include <gtest/gtest.h>

#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>
#include <filesystem>
#include <string>
#include <vector>

#include "orvo_deploy/src/test_fake_tools.hpp"
#include "orvo_deploy/src/test_git_origin.hpp"
#include "orvo_deploy/src/test_http_server.hpp"
#include "orvo_test_support/src/find_item.hpp"
#include "orvo_test_support/src/window_fixture.hpp"

namespace orvo_ui::app {
namespace {

using orvo_deploy::fakes::FakeTools;
using orvo_deploy::fakes::GitOrigin;
using orvo_deploy::fakes::HttpServer;
using orvo_test::find_item;

using Calls = std::vector<std::vector<std::string>>;

// A clone or a fetch on a busy machine; every wait ends as soon as its condition holds.
constexpr int patience_ms = 20000;

const std::string listing =
    "2025-03-01 08:15 orvo-v1.4.0-aarch64.tar.gz\n"
    "2025-03-02 09:00 orvo-latest-aarch64.tar.gz\n"
    "2025-03-03 10:00 orvo-v1.5.0;reboot-aarch64.tar.gz\n"
    "2025-04-01 06:00 nixos-rpi-v24.05-aarch64.tar.gz\n"
    "2025-04-02 06:00 nixos-rpi-v24.11-aarch64.tar.gz\n";

QString q(const std::string& text) { return QString::fromStdString(text); }
// A name of the mirror or the download server as the page shows it, isolated from the text around it.
QString iso(const std::string& name) { return q("\u2068" + name + "\u2069"); }

class VersionsPages : public orvo_test::WindowFixture {
protected:
    VersionsPages() {
        fakes.add_sudo();
        fakes.add("orvo-install");
        fakes.add("orvo-system-install");
        fakes.add("nix", "echo /nix/store/aaa-orvo");
        fakes.add("nix-env");
        fakes.add("nixos-rebuild");
        fakes.add("systemctl");
        older = origin.commit("Erster Stand", "Anna Töpfer", "2024-05-01T10:00:00+00:00");
        newer = origin.commit("Kühlrampe", "Anna Töpfer", "2024-05-06T07:08:00+00:00");
        origin.branch("feature/haltezeit");
        origin.commit("Haltezeit", "Jörg Brenner", "2024-05-07T09:30:00+00:00");
        origin.checkout("main");
    }

    void configure(orvo_deploy::DeployConfig& config) {
        config.repository_url = origin.path().string();
        config.mirror_path = (fakes.dir().path / "mirror.git").string();
    }

    using WindowFixture::tap;
    // Waits for the item, then taps it.
    void tap(const char* name, const char* property = nullptr, const QString& value = {}) {
        QQuickItem* found = item(name, property, value, patience_ms);
        ASSERT_NE(found, nullptr) << name << " " << value.toStdString();
        ASSERT_TRUE(found->isEnabled()) << name << " " << value.toStdString();
        tap(found);
    }
    // A row of a list by its title, once it is shown.
    QQuickItem* row(const char* list_row, const QString& title) { return item(list_row, "title", title, patience_ms); }
    // No such row is shown now.
    bool no_row(const char* list_row, const QString& title) {
        QCoreApplication::processEvents();
        return find_item(window()->contentItem(), list_row, "title", title) == nullptr;
    }
    QString text_of(const char* name, const char* property = "text") {
        QQuickItem* found = item(name);
        return found ? found->property(property).toString() : QStringLiteral("<%1 missing>").arg(name);
    }
    QString log() { return text_of("log_text"); }
    // The window's own banner, above every page.
    QString window_banner() {
        QQuickItem* slot = item("bannerSlot");
        QQuickItem* message = slot ? find_item(slot, "message") : nullptr;
        return message ? message->property("text").toString() : QString();
    }

    void open_versions_page() {
        tap("", "text", QStringLiteral("Einstellungen"));
        ASSERT_EQ(page(), AppPage::Settings);
        tap("versions_button");
        ASSERT_EQ(page(), AppPage::Versions);
    }

    // "Ausgewählte Version aktivieren", then "Jetzt wechseln" in the window's dialog.
    void switch_to_selection(const QString& confirm_text) {
        QQuickItem* activate = item("activate_button", "text", QStringLiteral("Ausgewählte Version aktivieren"));
        ASSERT_NE(activate, nullptr);
        ASSERT_TRUE(activate->isEnabled());
        tap(activate);
        ASSERT_NE(item("message", "text", confirm_text), nullptr) << "the dialog asks " << confirm_text.toStdString();
        tap("confirmButton", "text", QStringLiteral("Jetzt wechseln"));
    }

    FakeTools fakes;
    HttpServer server{[](const std::string&) { return HttpServer::Response{200, listing}; }};
    GitOrigin origin{fakes.dir().path / "origin"};
    std::string older, newer;
};

// The application from the download server, the system from the repository.
class AppReleasesSystemCommits : public VersionsPages {
protected:
    void adjust(Prepared& prepared) override {
        configure(prepared.config);
        prepared.config.cdn_base = server.base();
    }
};

// The application from the repository, the system from the download server.
class AppCommitsSystemReleases : public VersionsPages {
protected:
    void adjust(Prepared& prepared) override {
        configure(prepared.config);
        prepared.config.system_cdn_base = server.base();
    }
};

TEST_F(AppReleasesSystemCommits, SwitchesTheAppToAReleaseAndTheSystemToACommit) {
    open_versions_page();
    EXPECT_NE(item("message", "text", q("orvo-Releases von " + server.base())), nullptr) << "the page's hint";
    EXPECT_EQ(text_of("app_version_row", "value"), "unbekannt");

    tap("refresh_button");
    QQuickItem* releases = row("branch_row", iso("releases"));
    ASSERT_NE(releases, nullptr);
    EXPECT_TRUE(releases->property("selected").toBool());
    ASSERT_NE(row("release_row", iso("orvo-latest-aarch64.tar.gz")), nullptr);
    QQuickItem* chosen = row("release_row", iso("orvo-v1.4.0-aarch64.tar.gz"));
    ASSERT_NE(chosen, nullptr);
    EXPECT_EQ(chosen->property("subtitle").toString(), iso("v1.4.0") + " · " + iso("2025-03-01 08:15") + " · " + iso("CDN"));
    EXPECT_TRUE(no_row("release_row", iso("orvo-v1.5.0;reboot-aarch64.tar.gz")));
    EXPECT_NE(item("message", "text", QStringLiteral("2 Release(s) vom CDN")), nullptr);
    EXPECT_TRUE(log().startsWith(q("CDN-Listing (Anwendung): " + server.base() + "/?ls=t\n2 Release(s) für aarch64")))
        << log().toStdString();

    tap(chosen);
    EXPECT_TRUE(QTest::qWaitFor([&] { return chosen->property("selected").toBool(); }, patience_ms));
    switch_to_selection("Anwendung auf " + iso("releases") + " · " + iso("v1.4.0") + " · " +
                        iso("orvo-v1.4.0-aarch64.tar.gz") + " setzen?");
    EXPECT_EQ(window_banner(), "Anwendung wird installiert — bitte warten. Die App bleibt bedienbar.");
    ASSERT_NE(item("app_version_row", "value", iso("v1.4.0"), patience_ms), nullptr);
    EXPECT_NE(item("message", "text", "Aktiv: " + iso("v1.4.0")), nullptr);
    EXPECT_TRUE(log().contains("Installiere Anwendung v1.4.0 vom CDN …\n"
                               "$ sudo -n /run/current-system/sw/bin/orvo-install v1.4.0\n")) << log().toStdString();
    EXPECT_TRUE(log().endsWith("$ sudo -n orvo-install v1.4.0")) << log().toStdString();
    EXPECT_EQ(fakes.calls().back(), (std::vector<std::string>{"orvo-install", "v1.4.0"}));

    // The system: its branches, the commits of one, and a switch to a commit.
    tap("segment_system");
    ASSERT_NE(row("branch_row", iso("main")), nullptr);
    ASSERT_NE(row("branch_row", iso("feature/haltezeit")), nullptr);
    EXPECT_TRUE(no_row("release_row", iso("orvo-latest-aarch64.tar.gz"))) << "the old list is gone";
    EXPECT_TRUE(log().contains("Spiegel-Klon wird angelegt …\n$ git clone --mirror --end-of-options " + q(origin.path().string())))
        << log().toStdString();
    tap(row("branch_row", iso("main")));
    QQuickItem* commit = row("release_row", iso("Kühlrampe"));
    ASSERT_NE(commit, nullptr);
    EXPECT_EQ(commit->property("subtitle").toString(),
              iso(newer.substr(0, 7)) + " · " + iso("06.05.2024 07:08") + " · " + iso("Anna Töpfer"));
    ASSERT_NE(row("release_row", iso("Erster Stand")), nullptr);
    tap(commit);
    switch_to_selection("System auf " + iso("main") + " · " + iso(newer.substr(0, 7)) + " · " + iso("Kühlrampe") +
                        " setzen?");
    const QString summary = iso("main · " + newer.substr(0, 7) + " · Kühlrampe");
    ASSERT_NE(item("system_version_row", "value", summary, patience_ms), nullptr);
    EXPECT_EQ(text_of("app_version_row", "value"), iso("v1.4.0"));
    EXPECT_TRUE(log().endsWith("Systemkonfiguration wird aktiviert …\n$ nixos-rebuild switch --flake git+" +
                               q(origin.path().string()) + "?rev=" + q(newer) + "#rpi --max-jobs 0"))
        << log().toStdString();
    EXPECT_EQ(fakes.names().back(), "nixos-rebuild");

    // Back on the settings page the new versions are shown too.
    tap("backButton");
    ASSERT_EQ(page(), AppPage::Settings);
    EXPECT_NE(item("system_version_row", "value", summary), nullptr);
}

TEST_F(AppCommitsSystemReleases, SwitchesTheAppToACommitAndListsTheSystemReleases) {
    open_versions_page();
    tap("refresh_button");
    ASSERT_NE(row("branch_row", iso("feature/haltezeit")), nullptr);
    tap(row("branch_row", iso("main")));
    QQuickItem* commit = row("release_row", iso("Erster Stand"));
    ASSERT_NE(commit, nullptr);
    EXPECT_NE(item("message", "text", "2 Commits in " + iso("main")), nullptr);
    tap(commit);
    switch_to_selection("Anwendung auf " + iso("main") + " · " + iso(older.substr(0, 7)) + " · " +
                        iso("Erster Stand") + " setzen?");
    ASSERT_NE(item("app_version_row", "value", iso("main · " + older.substr(0, 7) + " · Erster Stand"), patience_ms),
              nullptr);
    EXPECT_TRUE(log().endsWith("Profil wird gesetzt …\n"
                               "$ nix-env --profile /var/lib/orvo/profiles/orvo-app --set /nix/store/aaa-orvo\n"
                               "Dienst wird neu gestartet …\n"
                               "$ systemctl restart -- orvo.service"))
        << log().toStdString();
    EXPECT_EQ(fakes.names(), (std::vector<std::string>{"nix", "nix-env", "systemctl"}));

    tap("segment_system");
    ASSERT_NE(row("release_row", iso("nixos-rpi-v24.11-aarch64.tar.gz")), nullptr);
    ASSERT_NE(row("release_row", iso("nixos-rpi-v24.05-aarch64.tar.gz")), nullptr);
    EXPECT_TRUE(no_row("release_row", iso("orvo-v1.4.0-aarch64.tar.gz")));
    EXPECT_NE(item("message", "text", QStringLiteral("2 Release(s) vom CDN")), nullptr);
    EXPECT_TRUE(log().contains(q("CDN-Listing (System): " + server.base() + "/?ls=t\n")));
}

}  // namespace
}  // namespace orvo_ui::app

// The versions page as the controller fills it: the application from the download server, the system from the
// git mirror, both with more rows than the lists hold and a full log; an operation running; nothing
// configured; a program running; and the page and its log scrolled to their ends.
#include <algorithm>

#include <QQuickItem>
#include <QStringList>
#include <QTimer>
#include <vector>

#include "orvo_ui/ui/screenshots/screenshot_case.hpp"

namespace {

using orvo_ui::AppPage;
using orvo_ui::BranchListItem;
using orvo_ui::CommitListItem;
using orvo_ui::Globals;
using orvo_ui::screenshots::add_case;

// The newest 40 lines, as the controller keeps them; the last ones are too long for one line of the box.
QString long_log(const QString& first_tool) {
    QStringList lines;
    for (int i = 0; i < 36; ++i) {
        lines << QStringLiteral("$ %1 --progress Schritt %2").arg(first_tool).arg(i + 1);
    }
    lines << QStringLiteral("Spiegel-Klon wird angelegt …")
          << QStringLiteral("$ git -C /var/lib/orvo/mirror.git fetch --prune origin "
                            "+refs/heads/*:refs/heads/* mit einer sehr langen Zeile, die umbrochen werden muss")
          << QStringLiteral("https://cdn.example.org/orvo/releases/aarch64-linux/"
                            "orvo-v2.14.0-rc.1+build.20240501-aarch64-linux.tar.gz")
          << QStringLiteral("12 Release(s) für aarch64-linux (orvo-*)");
    return lines.join(QLatin1Char('\n'));
}

std::vector<CommitListItem> releases() {
    std::vector<CommitListItem> rows;
    for (int i = 0; i < 12; ++i) {
        const QString tag = QStringLiteral("v2.%1.0").arg(14 - i);
        rows.push_back({QStringLiteral("%1 · 2024-05-%2 10:%3 · CDN").arg(tag).arg(20 - i, 2, 10, QLatin1Char('0'))
                            .arg(i * 4, 2, 10, QLatin1Char('0')),
                        tag, QStringLiteral("orvo-%1-aarch64-linux.tar.gz").arg(tag)});
    }
    rows[1].subject =
        QStringLiteral("orvo-v2.13.0-rc.1+build.20240501.nightly.with.a.very.long.name-aarch64-linux.tar.gz");
    return rows;
}

std::vector<BranchListItem> branches() {
    std::vector<BranchListItem> rows;
    for (const char* name : {"main", "develop", "feature/touch-keyboard-umlauts-and-long-branch-names",
                             "release/2.14", "release/2.13", "fix/wifi-reconnect", "fix/protocol-export",
                             "experiment/pid", "hotfix/1.9.3", "staging"}) {
        rows.push_back({QString(), QString::fromUtf8(name)});
    }
    return rows;
}

std::vector<CommitListItem> commits() {
    std::vector<CommitListItem> rows;
    const char* subjects[] = {
        "Kühlrampe: natürliche Abkühlung bis 80 °C",
        "Programmliste: Namen mit Umlauten sortieren, lange Namen am Ende kürzen und die Dauer immer anzeigen",
        "<b>Fett</b> &amp; kein HTML im Betreff",
        "Versionen: Log-Zeilen nach 40 kürzen",
        "Simulation: Geschwindigkeit bis 100",
        "WLAN: Passwort nicht im Klartext",
        "Protokoll: Temperaturproben alle 30 s",
        "Editor: Schritt kopieren",
        "Startseite: Kacheln",
        "Erstes Release",
    };
    int i = 0;
    for (const char* subject : subjects) {
        const QString hash = QStringLiteral("%1e3f9a0b1c2d4e5f60718293a4b5c6d7e8f90").arg(i, 2, 16, QLatin1Char('a'));
        rows.push_back({QStringLiteral("%1 · 2024-05-%2 · Anna Töpfer-Brennmeister")
                            .arg(hash.left(7)).arg(28 - i, 2, 10, QLatin1Char('0')),
                        hash, QString::fromUtf8(subject)});
        ++i;
    }
    return rows;
}

void open_versions(Globals& g) { g.navigation().set_current_page(AppPage::Versions); }

// Scrolls the flickable item named name to its end, as the operator's drag would; a moment later, once the
// page has laid out its cells.
void scroll_to_end(QQuickWindow& window, const QString& name) {
    QTimer::singleShot(80, &window, [&window, name] {
        if (QQuickItem* view = orvo_ui::screenshots::find_item(window.contentItem(), name)) {
            const double end = view->property("contentHeight").toDouble() - view->height();
            view->setProperty("contentY", std::max(0.0, end));
        }
    });
}

const bool registered = [] {
    add_case(QStringLiteral("versions_app_releases"), [](Globals& g, QQuickWindow&) {
        auto& v = g.version_view();
        v.set_target(QStringLiteral("app"));
        v.set_configured(true);
        v.set_hint(QStringLiteral("12 Release(s) vom CDN"));
        v.set_branches({{QString(), QStringLiteral("releases")}});
        v.set_selected_branch(QStringLiteral("releases"));
        v.set_commits(releases());
        v.set_selected_commit(QStringLiteral("v2.13.0"));
        v.set_can_switch(true);
        v.set_app_version(QStringLiteral("v2.12.0"));
        v.set_system_version(QStringLiteral("main · 3f2a1b9 · Image: Kiosk-Modus und Watchdog"));
        v.set_log_text(long_log(QStringLiteral("curl")));
        open_versions(g);
    });
    add_case(QStringLiteral("versions_system_branches"), [](Globals& g, QQuickWindow&) {
        auto& v = g.version_view();
        v.set_target(QStringLiteral("system"));
        v.set_configured(true);
        v.set_hint(QStringLiteral("10 Commits in feature/touch-keyboard-umlauts-and-long-branch-names"));
        v.set_branches(branches());
        v.set_selected_branch(QStringLiteral("feature/touch-keyboard-umlauts-and-long-branch-names"));
        std::vector<CommitListItem> rows = commits();
        v.set_selected_commit(rows[1].id);
        v.set_commits(std::move(rows));
        v.set_can_switch(true);
        v.set_app_version(QStringLiteral("v2.12.0"));
        v.set_system_version(QStringLiteral(
            "feature/touch-keyboard-umlauts-and-long-branch-names · a0e3f9a · Programmliste: Namen mit Umlauten "
            "sortieren, lange Namen am Ende kürzen"));
        v.set_log_text(long_log(QStringLiteral("git")));
        open_versions(g);
    });
    // A system switch under way: every control refuses, the window banner says so on every page.
    add_case(QStringLiteral("versions_busy"), [](Globals& g, QQuickWindow&) {
        const QString waiting = QStringLiteral(
            "System-Update läuft — bitte warten (kann mehrere Minuten dauern). Die App bleibt bedienbar.");
        auto& v = g.version_view();
        v.set_target(QStringLiteral("system"));
        v.set_configured(true);
        v.set_busy(true);
        v.set_hint(waiting);
        v.set_branches(branches());
        v.set_selected_branch(QStringLiteral("main"));
        std::vector<CommitListItem> rows = commits();
        v.set_selected_commit(rows[0].id);
        v.set_commits(std::move(rows));
        v.set_can_switch(true);
        v.set_app_version(QStringLiteral("v2.12.0"));
        v.set_system_version(QStringLiteral("unbekannt"));
        v.set_log_text(long_log(QStringLiteral("nixos-rebuild")));
        g.navigation().set_status_message(waiting);
        open_versions(g);
    });
    add_case(QStringLiteral("versions_not_configured"), [](Globals& g, QQuickWindow&) {
        auto& v = g.version_view();
        v.set_configured(false);
        v.set_hint(QStringLiteral("Keine CDN-/Repository-URL konfiguriert. Bitte data/deploy.json ausfüllen "
                                  "(cdn_base / system_cdn_base)."));
        v.set_app_version(QStringLiteral("unbekannt"));
        v.set_system_version(QStringLiteral("unbekannt"));
        v.set_log_text(QStringLiteral("Nicht konfiguriert: keine CDN- oder Repository-URL für Anwendung"));
        open_versions(g);
    });
    // A failure of several lines in the hint while the target is configured, during a firing.
    add_case(QStringLiteral("versions_failed_while_running"), [](Globals& g, QQuickWindow&) {
        auto& v = g.version_view();
        v.set_target(QStringLiteral("app"));
        v.set_configured(true);
        v.set_hint(QStringLiteral("git fetch fehlgeschlagen (Status 128):\nfatal: unable to access "
                                  "'https://***@git.example.org/orvo.git/': Could not resolve host: "
                                  "git.example.org\nBitte Netzwerk prüfen."));
        v.set_branches(branches());
        v.set_selected_branch(QStringLiteral("main"));
        std::vector<CommitListItem> rows = commits();
        v.set_selected_commit(rows[2].id);
        v.set_commits(std::move(rows));
        v.set_can_switch(true);
        v.set_app_version(QStringLiteral("main · 1a2b3c4 · Kühlrampe: natürliche Abkühlung bis 80 °C"));
        v.set_system_version(QStringLiteral("v24.05"));
        v.set_log_text(long_log(QStringLiteral("git")));
        g.run_view().set_running(true);
        open_versions(g);
    });
    // The newest log lines, the long ones wrapped; on a low canvas also the page's own end with the button.
    add_case(QStringLiteral("versions_scrolled_to_end"), [](Globals& g, QQuickWindow& window) {
        auto& v = g.version_view();
        v.set_configured(true);
        v.set_hint(QStringLiteral("12 Release(s) vom CDN"));
        v.set_branches({{QString(), QStringLiteral("releases")}});
        v.set_selected_branch(QStringLiteral("releases"));
        v.set_commits(releases());
        v.set_app_version(QStringLiteral("v2.12.0"));
        v.set_system_version(QStringLiteral("unbekannt"));
        v.set_log_text(long_log(QStringLiteral("curl")));
        open_versions(g);
        scroll_to_end(window, QStringLiteral("log_view"));
        scroll_to_end(window, QStringLiteral("versions_page"));
    });
    return true;
}();

}  // namespace

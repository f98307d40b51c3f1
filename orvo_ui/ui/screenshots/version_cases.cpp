// The versions page as the controller fills it: the application from the download server, the system from the
// git mirror, both with more rows than the lists hold and a full log; an operation running; nothing
// configured; a program running; and the page and its log scrolled to their ends.
#include <algorithm>

#include <QQuickItem>
#include <QStringList>
#include <QTimer>
#include <string>
#include <vector>

#include "orvo_ui/src/bridge/view_text.hpp"
#include "orvo_ui/ui/screenshots/screenshot_case.hpp"

namespace {

using orvo_ui::AppPage;
using orvo_ui::BranchListItem;
using orvo_ui::CommitListItem;
using orvo_ui::Globals;
using orvo_ui::bridge::OutsideText;
using orvo_ui::bridge::shown_outside;
using orvo_ui::screenshots::add_case;

// A channel row as the controller builds it: the name shown cut, written out and isolated; the key as it came.
BranchListItem branch(const QString& name) {
    // Only label goes through shown_outside. The name stays raw because the cases below hand the
    // same raw string to set_selected_branch, so a row and its selection agree even where the
    // label differs from the name. Designated initialisers must follow the order in which the
    // members are declared.
    return {.detail = QString(), .label = QString::fromStdString(shown_outside(name.toStdString(), OutsideText::name)),
            .name = name};
}

// The kept log of each road as the controller writes it: earlier refreshes first, then the last operation,
// cut to the newest 40 lines. Some lines (the tools' error output, long addresses) are wider than the box.
QString long_log(const QStringList& earlier, const QStringList& last) {
    // Fills up from the top and keeps last at the bottom, so the cut can only take the oldest
    // entries as long as last has at most 40. With 3 earlier and 5 last entries the loop stops at
    // 36, the total is 41 and one entry is dropped. If last alone has 40 or more, no earlier entry
    // is added and last itself is cut to its newest 40.
    QStringList lines;
    // The loop ends only because earlier adds something in each round, so earlier must not be
    // empty while last has fewer than 40 entries.
    while (lines.size() + last.size() < 40) {
        lines << earlier;
    }
    lines << last;
    // The start index cannot be negative, since the loop leaves at least 40 entries in total.
    // Entries are counted, not text lines: one that contains a line break makes the joined text
    // longer than 40 lines.
    return lines.mid(lines.size() - 40).join(QLatin1Char('\n'));
}

// Both constants stand above registered because globals of one source file are initialised from
// top to bottom, so they are ready before the first case is registered.
const QString mirror = QStringLiteral("/var/lib/orvo/version-mirror");
// Also used between "git+" and "?rev=…#…" in the flake references below, so it must not carry a
// query or fragment of its own.
const QString repository = QStringLiteral("https://***@git.example.org/werkstatt/orvo.git");

// Two earlier and eight last entries come out at exactly 40: sixteen rounds give 32, plus 8, and
// nothing is cut. The sudo failure is one entry with a line break inside, so the text shown has 41
// lines.
QString app_release_log() {
    const QString listing = QStringLiteral("CDN-Listing (Anwendung): https://***@cdn.example.org/orvo/?ls=t");
    const QString count = QStringLiteral("12 Release(s) für aarch64 (orvo-*)");
    return long_log({listing, count},
                    {listing, count, listing, count, QStringLiteral("Installiere Anwendung v2.13.0 vom CDN …"),
                     QStringLiteral("$ sudo -n /run/current-system/sw/bin/orvo-install v2.13.0"),
                     QStringLiteral("sudo -n /run/current-system/sw/bin/orvo-install v2.13.0: sudo fehlgeschlagen "
                                    "(Code 1):\nsudo: /run/current-system/sw/bin/orvo-install: command not found"),
                     QStringLiteral("$ sudo -n orvo-install v2.13.0")});
}

// Builds a first refresh with the clone in front, and puts the given operation after it so that it
// ends up as the newest lines. Without an operation last has 5 entries, 12 rounds of 3 make 36,
// and the oldest of the 41 is dropped. With two operation entries the sum is 33 + 7 = 40 and
// nothing is dropped.
QString git_log(const QStringList& operation = {}) {
    const QString git = QStringLiteral("$ git --git-dir ") + mirror;
    const QStringList refresh = {git + QStringLiteral(" fetch --prune origin +refs/heads/*:refs/heads/*"),
                                 git + QStringLiteral(" for-each-ref --sort=-committerdate "
                                                      "--format=%(refname:short) refs/heads")};
    // The doubled backslashes put the four visible characters \x1f into the log, as they would be
    // typed in a command, and not the control character itself.
    const QString commits = git + QStringLiteral(" log --max-count=25 --date=format:%d.%m.%Y %H:%M "
                                                 "--pretty=format:%H\\x1f%h\\x1f%an\\x1f%ad\\x1f%s --end-of-options "
                                                 "feature/touch-keyboard-umlauts-and-long-branch-names --");
    QStringList last = {QStringLiteral("Spiegel-Klon wird angelegt …"),
                        QStringLiteral("$ git clone --mirror --end-of-options ") + repository + QLatin1Char(' ') + mirror};
    // The order is that of a real run: clone, fetch, list of branches, list of commits, then the
    // operation. Appending a QStringList adds its entries one by one, so each counts towards the
    // 40.
    last << refresh << commits << operation;
    return long_log(refresh + QStringList{commits}, last);
}

// Twelve rows counting down from v2.14.0 to v2.3.0, matching the number in the hints and the log.
// The day falls with the row while the minutes rise: row 1 reads "v2.13.0 · 2024-05-19 10:04 ·
// CDN". The tag is also the row's id, which is what set_selected_commit is given.
std::vector<CommitListItem> releases() {
    std::vector<CommitListItem> rows;
    for (int i = 0; i < 12; ++i) {
        const QString tag = QStringLiteral("v2.%1.0").arg(14 - i);
        // Width 2 with a zero as fill keeps the dates aligned: the last row, i = 11, gives day 09
        // and minute 44. With more than 20 rows the day would fall to zero and below.
        rows.push_back({QStringLiteral("%1 · 2024-05-%2 10:%3 · CDN").arg(tag).arg(20 - i, 2, 10, QLatin1Char('0'))
                            .arg(i * 4, 2, 10, QLatin1Char('0')),
                        tag, QStringLiteral("orvo-%1-aarch64-linux.tar.gz").arg(tag)});
    }
    // Row 1 is v2.13.0, the row selected in versions_app_releases, so the overlong file name
    // appears on the highlighted row. Its id stays the short tag, and the selection still matches.
    rows[1].subject =
        QStringLiteral("orvo-v2.13.0-rc.1+build.20240501.nightly.with.a.very.long.name-aarch64-linux.tar.gz");
    return rows;
}

// The names "main" and the long feature branch are selected by name in the cases below, so
// renaming one here means changing those cases too. The long name also occurs in the log built by
// git_log.
std::vector<BranchListItem> branches() {
    std::vector<BranchListItem> rows;
    for (const char* name : {"main", "develop", "feature/touch-keyboard-umlauts-and-long-branch-names",
                             "release/2.14", "release/2.13", "fix/wifi-reconnect", "fix/protocol-export",
                             "experiment/pid", "hotfix/1.9.3", "staging"}) {
        rows.push_back(branch(QString::fromUtf8(name)));
    }
    return rows;
}

// Ten rows, newest first, in the order of the subjects. Cases pick rows by index and some texts
// repeat the hash and subject of row 0, so inserting a subject at the top shifts both. The third
// subject contains HTML markup: a view that read it as rich text would show bold type in place of
// the tags.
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
        // The fill character is the letter a, so row 0 starts with "a0" and row 9 with "a9", and
        // the ids differ in their second character. The seven characters shown for row 0 are
        // therefore "a0e3f9a", the short hash written out in several version texts below.
        const QString hash = QStringLiteral("%1e3f9a0b1c2d4e5f60718293a4b5c6d7e8f90").arg(i, 2, 16, QLatin1Char('a'));
        // Days run from 28 down to 19 and minutes from 00 up to 45, so row 9 reads "a9e3f9a ·
        // 19.05.2024 09:45" before the author.
        rows.push_back({QStringLiteral("%1 · %2.05.2024 09:%3 · Anna Töpfer-Brennmeister")
                            .arg(hash.left(7)).arg(28 - i, 2, 10, QLatin1Char('0')).arg(i * 5, 2, 10, QLatin1Char('0')),
                        hash, QString::fromUtf8(subject)});
        ++i;
    }
    return rows;
}

// The cases call this after filling the view, so the page becomes current with its data already in
// place.
void open_versions(Globals& g) { g.navigation().set_current_page(AppPage::Versions); }

// Scrolls the flickable item named name to its end, as the operator's drag would; a moment later, once the
// page has laid out its cells.
void scroll_to_end(QQuickWindow& window, const QString& name) {
    // The window is the timer's context object, so the callback is dropped if the window is
    // destroyed first, and the captured reference cannot outlive it. The name is captured by value
    // because the caller's string is a temporary that is gone when the timer fires. The scroll
    // takes place only if the event loop keeps running for those 80 ms after the case body
    // returns; an item that is not found is passed over silently.
    QTimer::singleShot(80, &window, [&window, name] {
        if (QQuickItem* view = orvo_ui::screenshots::find_item(window.contentItem(), name)) {
            // The furthest scroll position is the content height less the visible height: 900 and
            // 400 give 500. Content shorter than the view, say 300, gives -100, which the lower
            // bound turns into 0, so the content stays at the top.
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
        v.set_branches({branch(QStringLiteral("releases"))});
        v.set_selected_branch(QStringLiteral("releases"));
        v.set_commits(releases());
        // Selects row 1 of releases(), while the installed version set below is v2.12.0, the row
        // after it. Selection and installed version thus fall on different rows.
        v.set_selected_commit(QStringLiteral("v2.13.0"));
        v.set_can_switch(true);
        v.set_app_version(QStringLiteral("v2.12.0"));
        v.set_system_version(QStringLiteral("main · 3f2a1b9 · Image: Kiosk-Modus und Watchdog"));
        v.set_log_text(app_release_log());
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
        // The id has to be read before the rows are moved into the view on the next line;
        // afterwards the vector's content can no longer be relied on.
        v.set_selected_commit(rows[1].id);
        v.set_commits(std::move(rows));
        v.set_can_switch(true);
        v.set_app_version(QStringLiteral("v2.12.0"));
        v.set_system_version(QStringLiteral(
            "feature/touch-keyboard-umlauts-and-long-branch-names · a0e3f9a · Programmliste: Namen mit Umlauten "
            "sortieren, lange Namen am Ende kürzen"));
        v.set_log_text(git_log());
        open_versions(g);
    });
    // A system switch under way: every control refuses, the window banner says so on every page.
    add_case(QStringLiteral("versions_busy"), [](Globals& g, QQuickWindow&) {
        // One text for both the hint on the page and the window's status message, so the two
        // agree.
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
        // Remains true while busy is set: the two flags are set independently, and this case shows
        // their combination.
        v.set_can_switch(true);
        v.set_app_version(QStringLiteral("v2.12.0"));
        v.set_system_version(QStringLiteral("unbekannt"));
        v.set_log_text(git_log({QStringLiteral("Systemkonfiguration wird aktiviert …"),
                                QStringLiteral("$ nixos-rebuild switch --flake git+") + repository +
                                    QStringLiteral("?rev=a0e3f9a0b1c2d4e5f60718293a4b5c6d7e8f90#rpi --max-jobs 0")}));
        g.navigation().set_status_message(waiting);
        open_versions(g);
    });
    add_case(QStringLiteral("versions_not_configured"), [](Globals& g, QQuickWindow&) {
        auto& v = g.version_view();
        // Target, branches, commits and selection are not touched, so they keep the values they
        // had when the case started. The log is a single plain line and does not go through
        // long_log.
        v.set_configured(false);
        v.set_hint(QStringLiteral("Keine CDN-/Repository-URL konfiguriert. Bitte data/deploy.json ausfüllen "
                                  "(cdn_base / system_cdn_base)."));
        v.set_app_version(QStringLiteral("unbekannt"));
        v.set_system_version(QStringLiteral("unbekannt"));
        v.set_log_text(QStringLiteral("Keine CDN- oder Repository-URL konfiguriert (deploy.json)"));
        open_versions(g);
    });
    // A failure of several lines in the hint while the target is configured, during a firing.
    add_case(QStringLiteral("versions_failed_while_running"), [](Globals& g, QQuickWindow&) {
        // The same text is the hint and the last log entry, with a line break in the middle. The
        // log counts it as one entry, so its 40 entries make 41 lines.
        const QString failure = QStringLiteral("git fehlgeschlagen (Code 128):\nfatal: unable to access '") + repository +
                                QStringLiteral("/': Could not resolve host: git.example.org");
        auto& v = g.version_view();
        v.set_target(QStringLiteral("app"));
        v.set_configured(true);
        v.set_hint(failure);
        v.set_branches(branches());
        v.set_selected_branch(QStringLiteral("main"));
        std::vector<CommitListItem> rows = commits();
        // Row 2 is the subject with the HTML markup, here shown as the selected row.
        v.set_selected_commit(rows[2].id);
        v.set_commits(std::move(rows));
        v.set_can_switch(true);
        v.set_app_version(QStringLiteral("main · 1a2b3c4 · Kühlrampe: natürliche Abkühlung bis 80 °C"));
        v.set_system_version(QStringLiteral("v24.05"));
        v.set_log_text(git_log({QStringLiteral("$ git --git-dir ") + mirror +
                                        QStringLiteral(" fetch --prune origin +refs/heads/*:refs/heads/*"),
                                    failure}));
        // The running state belongs to the run view, not to the version view, so it needs a call
        // of its own.
        g.run_view().set_running(true);
        open_versions(g);
    });
    // The newest log lines, the long ones wrapped; on a low canvas also the page's own end with the button.
    add_case(QStringLiteral("versions_scrolled_to_end"), [](Globals& g, QQuickWindow& window) {
        auto& v = g.version_view();
        v.set_configured(true);
        v.set_hint(QStringLiteral("12 Release(s) vom CDN"));
        v.set_branches({branch(QStringLiteral("releases"))});
        v.set_selected_branch(QStringLiteral("releases"));
        v.set_commits(releases());
        v.set_app_version(QStringLiteral("v2.12.0"));
        v.set_system_version(QStringLiteral("unbekannt"));
        v.set_log_text(app_release_log());
        open_versions(g);
        // Each call starts its own timer and measures its item only when that fires. The log and
        // the page around it scroll separately; a page that fits the window whole stays at 0.
        scroll_to_end(window, QStringLiteral("log_view"));
        scroll_to_end(window, QStringLiteral("versions_page"));
    });
    // The application from the repository right after its switch: the package, the profile, the restart.
    add_case(QStringLiteral("versions_app_commits_switched"), [](Globals& g, QQuickWindow& window) {
        auto& v = g.version_view();
        std::vector<CommitListItem> rows = commits();
        // Hash and subject are those of row 0 from commits(), the row selected below, and the text
        // serves both as the hint after "Aktiv: " and as the application version.
        const QString summary = QStringLiteral("main · a0e3f9a · Kühlrampe: natürliche Abkühlung bis 80 °C");
        v.set_target(QStringLiteral("app"));
        v.set_configured(true);
        v.set_hint(QStringLiteral("Aktiv: ") + summary);
        v.set_branches(branches());
        v.set_selected_branch(QStringLiteral("main"));
        v.set_selected_commit(rows[0].id);
        v.set_commits(std::move(rows));
        v.set_can_switch(true);
        v.set_app_version(summary);
        v.set_system_version(QStringLiteral("v24.11"));
        // The revision is the full id of row 0, written out by hand. If the pattern in commits()
        // changes, this line and the one in versions_busy have to follow.
        const QString reference = QStringLiteral("git+") + repository +
                                  QStringLiteral("?rev=a0e3f9a0b1c2d4e5f60718293a4b5c6d7e8f90#orvo");
        // Six operation entries make last 11 long: ten rounds of 3 give 30, and the oldest of the
        // 41 is dropped. The operation fills the bottom of the log, which the scroll at the end of
        // the case brings into view.
        v.set_log_text(git_log({QStringLiteral("Paket wird aus dem Cache geladen …"),
                                QStringLiteral("$ nix build --no-link --print-out-paths ") + reference +
                                    QStringLiteral(" --max-jobs 0"),
                                QStringLiteral("Profil wird gesetzt …"),
                                QStringLiteral("$ nix-env --profile /var/lib/orvo/profiles/orvo-app --set "
                                               "/nix/store/3x1q9v0m7k2l5d8f4h6j1n0b2c4z8w6r-orvo-2.14.0"),
                                QStringLiteral("Dienst wird neu gestartet …"),
                                QStringLiteral("$ systemctl restart -- orvo.service")}));
        g.navigation().set_status_message(
            QStringLiteral("Anwendung wird installiert — bitte warten. Die App bleibt bedienbar."));
        open_versions(g);
        scroll_to_end(window, QStringLiteral("log_view"));
    });
    // Branch names, subjects and authors with bidirectional controls and of both directions, and the log of
    // the commits of such a branch, as the controller shows them.
    add_case(QStringLiteral("versions_hostile_names"), [](Globals& g, QQuickWindow&) {
        // Two ways to prepare foreign text: this one for single values such as a branch, subject
        // or author, the next for a whole log line that has such a value inside it.
        const auto name = [](const std::string& text) {
            return QString::fromStdString(shown_outside(text, OutsideText::name));
        };
        const auto line = [](const std::string& text) {
            return QString::fromStdString(shown_outside(text, OutsideText::line));
        };
        const std::string hostile = "\u202ehaltezeit";
        auto& v = g.version_view();
        v.set_target(QStringLiteral("app"));
        v.set_configured(true);
        v.set_hint(QStringLiteral("3 Commits in ") + name(hostile));
        // The names are passed raw because branch() prepares the label itself; passing them
        // through name first would treat them twice and also change the key.
        v.set_branches({branch(QString::fromStdString(hostile)), branch(QStringLiteral("main")),
                        branch(QStringLiteral("\u05e2\u05e0\u05e3/2.14")), branch(QStringLiteral("fix/\u2067wifi"))});
        // The raw string, equal to the first row's key, and not the prepared text used in the
        // hint.
        v.set_selected_branch(QString::fromStdString(hostile));
        std::vector<CommitListItem> rows;
        // Pairs of subject and author. Between them they mix an isolate (U+2067), a mark (U+200F),
        // an embedding (U+202B) and an override (U+202E) with Latin and Hebrew letters.
        const char* subjects[][2] = {{"Haltezeit \u2067länger", "J\u200förg\u202b Brenner"},
                                     {"\u202eKühlrampe: natürliche Abkühlung", "Anna Töpfer"},
                                     {"\u05ea\u05d9\u05e7\u05d5\u05df 42 und Deutsch", "\u05d3\u05e0\u05d4"}};
        int i = 0;
        for (const auto& [subject, author] : subjects) {
            // The row number is the seventh character, so the short hashes differ: e3be060,
            // e3be061, e3be062. The first is repeated in the application version below. One
            // character holds the number, which limits this to ten rows.
            const std::string hash =
                std::string("e3be06") + static_cast<char>('0' + i) + "1c2d4e5f60718293a4b5c6d7e8f90";
            // The leading zero is fixed text, which fits only while 9 - i has one digit: the rows
            // read 09, 08 and 07.
            const std::string date = "0" + std::to_string(9 - i) + ".05.2024 07:08";
            // Hash, date and author are each prepared alone and the separators added between them,
            // so a control character in one part is dealt with within that part and not across the
            // whole row. The id stays the raw hash.
            rows.push_back({name(hash.substr(0, 7)) + QStringLiteral(" · ") + name(date) + QStringLiteral(" · ") +
                                name(author),
                            QString::fromStdString(hash), name(subject)});
            ++i;
        }
        v.set_selected_commit(rows[1].id);
        v.set_commits(std::move(rows));
        v.set_can_switch(true);
        v.set_app_version(name("\u202ehaltezeit · e3be060 · Haltezeit \u2067länger"));
        v.set_system_version(QStringLiteral("unbekannt"));
        const QString git = QStringLiteral("$ git --git-dir ") + mirror;
        // Only the middle line contains the branch name, so only it goes through line. The line
        // breaks are added outside that call and remain real breaks. The mirror path is spelled
        // out there because the text is built as a std::string, and it has to match mirror.
        v.set_log_text(git + QStringLiteral(" fetch --prune origin +refs/heads/*:refs/heads/*\n") +
                       line("$ git --git-dir /var/lib/orvo/version-mirror log --max-count=25 --end-of-options " +
                            hostile + " --") +
                       QStringLiteral("\n") + git + QStringLiteral(" for-each-ref --sort=-committerdate refs/heads"));
        open_versions(g);
    });
    // The system from the download server: its image releases.
    add_case(QStringLiteral("versions_system_releases"), [](Globals& g, QQuickWindow&) {
        auto& v = g.version_view();
        std::vector<CommitListItem> rows;
        for (int i = 0; i < 8; ++i) {
            // Row 0 is "latest" and the others count down from v24.11 to v24.05, with the month in
            // the date following the same number. Row 2, selected below, is v24.10, and the
            // installed v24.05 is the last row.
            const QString tag = i == 0 ? QStringLiteral("latest") : QStringLiteral("v24.%1").arg(12 - i, 2, 10, QLatin1Char('0'));
            rows.push_back({QStringLiteral("%1 · 2024-%2-01 06:00 · CDN").arg(tag).arg(12 - i, 2, 10, QLatin1Char('0')),
                            tag, QStringLiteral("nixos-rpi-%1-aarch64.tar.gz").arg(tag)});
        }
        v.set_target(QStringLiteral("system"));
        v.set_configured(true);
        v.set_hint(QStringLiteral("8 Release(s) vom CDN"));
        v.set_branches({branch(QStringLiteral("releases"))});
        v.set_selected_branch(QStringLiteral("releases"));
        v.set_selected_commit(rows[2].id);
        v.set_commits(std::move(rows));
        v.set_can_switch(true);
        v.set_app_version(QStringLiteral("main · a0e3f9a · Kühlrampe: natürliche Abkühlung bis 80 °C"));
        v.set_system_version(QStringLiteral("v24.05"));
        const QString listing = QStringLiteral("CDN-Listing (System): https://cdn.example.org/images/?ls=t");
        const QString count = QStringLiteral("8 Release(s) für aarch64 (nixos-rpi-*)");
        // Both lists are the same pair, so the log is one refresh repeated: 19 rounds give 38
        // entries, and the last pair makes 40.
        v.set_log_text(long_log({listing, count}, {listing, count}));
        open_versions(g);
    });
    return true;
}();

}  // namespace

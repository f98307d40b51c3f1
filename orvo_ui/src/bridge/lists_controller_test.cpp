/*
 * Checks the texts of rows and event lines directly, and the lists through the whole controller.
 * The tests of the second kind save files with the stores, call install(), which does the first
 * listing, then emit the view-model's signals as the window would and read back rows, banner and
 * page. The order matters: a protocol still running that is saved before install() counts as cut
 * off and is closed, one saved after it is left running. The delete tests replace the guard's
 * clock, so no test has to wait.
 */
#include "orvo_ui/src/bridge/lists_controller.hpp"

#include <gtest/gtest.h>

#include <chrono>
#include <vector>

#include "orvo_core/src/rfc3339.hpp"
#include "orvo_core/src/sample_program.hpp"
#include "orvo_core/src/storage.hpp"
#include "orvo_test_support/src/bytes.hpp"
#include "orvo_test_support/src/controller_fixture.hpp"
#include "orvo_test_support/src/file_size_limit.hpp"
#include "orvo_ui/src/bridge/controller.hpp"
#include "orvo_ui/src/bridge/editor_controller.hpp"

namespace orvo_ui::bridge {
namespace {

namespace fs = std::filesystem;
using orvo_core::ProtocolEvent;
using orvo_core::UtcTime;
using orvo_test::ControllerFixture;

// The parse result is dereferenced unchecked, so the text must be a valid RFC 3339 time.
UtcTime at(const char* text) { return *orvo_core::parse_rfc3339(text); }

// Covers each kind the formatter handles, with the heater both on and off. The steps 0 to 3 show
// that indices are printed unshifted, and the 80.0 that a whole temperature loses its decimal.
TEST(ProtocolEventLine, EveryKindWithItsTimeInUtc) {
    const UtcTime t = at("2025-03-05T14:07:09.250Z");
    const std::pair<ProtocolEvent, std::string> cases[] = {
        {ProtocolEvent::Started{t}, "2025-03-05 14:07:09.250 UTC · gestartet"},
        {ProtocolEvent::StepStarted{t, 0, "Start"}, "2025-03-05 14:07:09.250 UTC · Schritt 0: Start"},
        {ProtocolEvent::WaitingAck{t, 2, "Schritt „Halten“ bestätigen"},
         "2025-03-05 14:07:09.250 UTC · Bestätigung #2: Schritt „Halten“ bestätigen"},
        {ProtocolEvent::AckConfirmed{t, 2}, "2025-03-05 14:07:09.250 UTC · bestätigt #2"},
        {ProtocolEvent::TempSample{t, 123.4, true}, "2025-03-05 14:07:09.250 UTC · 123.4 °C (Heizung an)"},
        {ProtocolEvent::TempSample{t, 80.0, false}, "2025-03-05 14:07:09.250 UTC · 80 °C (Heizung aus)"},
        {ProtocolEvent::StepFinished{t, 1}, "2025-03-05 14:07:09.250 UTC · Schritt 1 fertig"},
        {ProtocolEvent::StepSkipped{t, 3}, "2025-03-05 14:07:09.250 UTC · Schritt 3 übersprungen"},
        {ProtocolEvent::Finished{t}, "2025-03-05 14:07:09.250 UTC · fertig"},
        {ProtocolEvent::Aborted{t, "Vom Benutzer gestoppt"},
         "2025-03-05 14:07:09.250 UTC · abgebrochen: Vom Benutzer gestoppt"},
        {ProtocolEvent::Error{t, "Sensor"}, "2025-03-05 14:07:09.250 UTC · Fehler: Sensor"},
    };
    for (const auto& [event, line] : cases) {
        EXPECT_EQ(format_protocol_event(event), line);
    }
}

// The event kind does not matter here; Finished is used because its line adds nothing but a fixed
// word after the time. Digits are filled up to the next group of three: .25 becomes .250, and the
// seven digits of .1234567 become the nine of .123456700.
TEST(ProtocolEventLine, FractionOfASecondHasTheFewestOfThreeSixOrNineDigits) {
    const std::pair<const char*, const char*> cases[] = {
        {"2025-03-05T14:07:09Z", "2025-03-05 14:07:09 UTC"},
        {"2025-03-05T14:07:09.25Z", "2025-03-05 14:07:09.250 UTC"},
        {"2025-03-05T14:07:09.123456Z", "2025-03-05 14:07:09.123456 UTC"},
        {"2025-03-05T14:07:09.000000001Z", "2025-03-05 14:07:09.000000001 UTC"},
        {"2025-03-05T14:07:09.1234567Z", "2025-03-05 14:07:09.123456700 UTC"},
        // Offsets are converted to UTC.
        {"2025-01-01T00:30:00+01:00", "2024-12-31 23:30:00 UTC"},
        {"1999-12-31T23:59:59.999Z", "1999-12-31 23:59:59.999 UTC"},
    };
    for (const auto& [time, expected] : cases) {
        EXPECT_EQ(format_protocol_event(ProtocolEvent::Finished{at(time)}), std::string(expected) + " · fertig");
    }
}

TEST(ProgramRow, SampleShowsItsStepsAndPlannedDuration) {
    const orvo_core::Program sample = orvo_core::sample_program();
    const ProgramListItem row = program_list_item(sample);
    EXPECT_EQ(row.name, "Beispiel Glasur");
    EXPECT_EQ(row.id, QString::fromStdString(sample.id.to_string()));
    // 3 min heating, 1 min holding, natural cooling 200 → 80 °C: ln(180 / 60) / 0.2 min ≈ 5.49 min, 569.6 s in all.
    EXPECT_EQ(row.detail, "5 Schritte · Dauer 9:30");
}

// Follows two protocols, one finished and one running, from their files to the rows and then to
// the detail page.
TEST(ProtocolLists, ListAndDetailOfStoredProtocols) {
    ControllerFixture f;
    orvo_core::ProtocolRun done{
        .id = orvo_core::Uuid::new_v4(),
        .program_id = orvo_core::Uuid::new_v4(),
        .program_name = "Glasur",
        .started_at = at("2025-03-05T14:07:09Z"),
        .finished_at = at("2025-03-05T15:10:00.5Z"),
        .status = orvo_core::ProtocolStatus::Finished,
        .events = {ProtocolEvent::Started{at("2025-03-05T14:07:09Z")},
                   ProtocolEvent::TempSample{at("2025-03-05T14:07:39Z"), 45.5, true},
                   ProtocolEvent::Finished{at("2025-03-05T15:10:00.5Z")}},
    };
    orvo_core::ProtocolRun running{
        .id = orvo_core::Uuid::new_v4(),
        .program_id = done.program_id,
        .program_name = "Schrüh",
        .started_at = at("2025-04-01T08:00:00Z"),
        .finished_at = std::nullopt,
        .status = orvo_core::ProtocolStatus::Running,
        .events = {},
    };
    // The finished protocol may be there before the start, since closing concerns just those still
    // running.
    ASSERT_TRUE(orvo_core::ProtocolStore::save(f.protocols(), done));
    f.controller->install();
    // Written after the start, as the protocol of a run of this process is.
    ASSERT_TRUE(orvo_core::ProtocolStore::save(f.protocols(), running));
    // The rows were filled during install(), before the second file existed; entering the page
    // reads the directory again.
    emit f.g().navigation().navigate(AppPage::Protocols);

    const auto& rows = f.g().protocol_view().protocols_rows();
    ASSERT_EQ(rows.size(), 2u);
    // The run of April stands before that of March: the latest start comes first. The row's time
    // has no seconds, unlike the detail text.
    EXPECT_EQ(rows[0], (ProtocolListItem{"01.04.2025 08:00 · 0 Ereignisse",
                                         QString::fromStdString(running.id.to_string()), "Schrüh — läuft"}));
    EXPECT_EQ(rows[1], (ProtocolListItem{"05.03.2025 14:07 · 3 Ereignisse",
                                         QString::fromStdString(done.id.to_string()), "Glasur — fertig"}));

    // The banner is set by hand to show that opening a protocol leaves it alone, while navigating
    // to a page clears it.
    f.g().navigation().set_status_message("Hinweis");
    // The id is parsed and not compared as text, so upper case finds the same protocol.
    emit f.g().protocol_view().open(QString::fromStdString(done.id.to_string()).toUpper());
    EXPECT_EQ(f.g().navigation().current_page(), AppPage::ProtocolDetail);
    EXPECT_EQ(f.g().navigation().status_message(), "Hinweis");
    // The end at 15:10:00.5 loses its half second in the heading, which is printed to whole
    // seconds, but keeps it as .500 in the event line.
    EXPECT_EQ(f.g().protocol_view().detail_text(),
              "Programm: Glasur\n"
              "Start: 05.03.2025 14:07:09\n"
              "Ende: 05.03.2025 15:10:00\n"
              "Status: fertig\n"
              "\n"
              "2025-03-05 14:07:09 UTC · gestartet\n"
              "2025-03-05 14:07:39 UTC · 45.5 °C (Heizung an)\n"
              "2025-03-05 15:10:00.500 UTC · fertig");

    // Still running and without events: no end line, and the text ends with the empty line.
    emit f.g().protocol_view().open(QString::fromStdString(running.id.to_string()));
    EXPECT_EQ(f.g().protocol_view().detail_text(),
              "Programm: Schrüh\nStart: 01.04.2025 08:00:00\nStatus: läuft\n");
}

// A protocol file may hold texts of megabytes; a row and each line of the detail show a bounded beginning of
// them, counted in characters, not bytes.
TEST(ProtocolLists, LongTextsAreCutInTheRowAndTheDetail) {
    ControllerFixture f;
    const std::size_t n = ListsController::max_shown_chars;
    // "ü" takes two bytes in UTF-8, so the fill constructor of std::string, which repeats a single
    // char, cannot build this text.
    const auto repeated = [](std::string_view text, std::size_t times) {
        std::string out;
        for (std::size_t i = 0; i < times; ++i) out += text;
        return out;
    };
    const UtcTime t = at("2025-03-05T14:07:09Z");
    // The name has 1001 characters in 2002 bytes. A cut counted in bytes would leave 500 of them,
    // and the checks below would fail.
    orvo_core::ProtocolRun run{
        .id = orvo_core::Uuid::new_v4(),
        .program_id = orvo_core::Uuid::new_v4(),
        .program_name = repeated("ü", n + 1),
        .started_at = t,
        .finished_at = t,
        .status = orvo_core::ProtocolStatus::Aborted,
        .events = {ProtocolEvent::Started{t}, ProtocolEvent::Aborted{t, std::string(3 * n, 'x')}},
    };
    // The counterpart at the limit: exactly 1000 characters, which must come through without "…".
    // It needs an id of its own to get its own file, and the start an hour earlier puts it in the
    // second row, although it is saved last.
    orvo_core::ProtocolRun fits = run;
    fits.id = orvo_core::Uuid::new_v4();
    fits.started_at = t - std::chrono::hours(1);
    fits.program_name = repeated("ü", n);
    ASSERT_TRUE(orvo_core::ProtocolStore::save(f.protocols(), run));
    ASSERT_TRUE(orvo_core::ProtocolStore::save(f.protocols(), fits));
    f.controller->install();

    const auto& rows = f.g().protocol_view().protocols_rows();
    ASSERT_EQ(rows.size(), 2u);
    // The title is longer than the limit, because the status is appended after the name has been
    // cut.
    EXPECT_EQ(rows[0].title, QString::fromStdString(repeated("ü", n) + "… — abgebrochen"));
    EXPECT_EQ(rows[1].title, QString::fromStdString(fits.program_name + " — abgebrochen"));

    emit f.g().protocol_view().open(QString::fromStdString(run.id.to_string()));
    const QStringList lines = f.g().protocol_view().detail_text().split('\n');
    // Program, start, end and status, the empty line, then the two events. The long texts hold no
    // line breaks, so splitting gives one entry per line of the detail.
    ASSERT_EQ(lines.size(), 7);
    // The label "Programm: " uses ten of the 1000 characters, so 990 of the name remain.
    EXPECT_EQ(lines[0], QString::fromStdString("Programm: " + repeated("ü", n - 10) + "…"));
    EXPECT_EQ(lines[5], "2025-03-05 14:07:09 UTC · gestartet");
    const std::string aborted = "2025-03-05 14:07:09 UTC · abgebrochen: ";
    // Counted on the QString, since "·" is two bytes in the std::string but one character there.
    // The prefix has 39 characters, which leaves 961 times "x" before the mark.
    const auto prefix_chars = static_cast<std::size_t>(QString::fromStdString(aborted).size());
    EXPECT_EQ(lines[6], QString::fromStdString(aborted + std::string(n - prefix_chars, 'x') + "…"));
}

// A protocol cut off by a kill that cannot be closed at the start (the disk is full) is shown as it stands, and
// the banner says why.
TEST(ProtocolLists, CutOffRunThatCannotBeClosedIsReported) {
    ControllerFixture f;
    // A log that was started and not finished, saved as it is, stands for the file a killed
    // process leaves behind.
    const orvo_core::ProtocolLog log = orvo_core::ProtocolLog::start(orvo_core::Uuid::new_v4(), "Glasur");
    ASSERT_TRUE(orvo_core::ProtocolStore::save(f.protocols(), log.run()));
    {
        // Sixteen bytes are less than the id alone needs as text, so writing the closed protocol
        // back fails, while reading the existing file still works. The block keeps the limit to
        // install(); the file above had to be saved before it.
        orvo_test::FileSizeLimit full(16);
        f.controller->install();
    }
    EXPECT_EQ(f.g().navigation().status_message(), "Protokoll abschließen: IO-Fehler: File too large (os error 27)");
    ASSERT_EQ(f.g().protocol_view().protocols_rows().size(), 1u);
    // The row still says "läuft": the closed state that could not be written is not shown as if it
    // were stored.
    EXPECT_EQ(f.g().protocol_view().protocols_rows()[0].title, "Glasur — läuft");
}

// Three failures in turn: text that is no id, an id without a file, and a file that cannot be
// parsed. Rows, page and detail text must come through as they were.
TEST(ProtocolLists, FailuresKeepWhatIsShown) {
    ControllerFixture f;
    orvo_core::ProtocolLog log = orvo_core::ProtocolLog::start(orvo_core::Uuid::new_v4(), "Glasur");
    ASSERT_TRUE(orvo_core::ProtocolStore::save(f.protocols(), log.run()));
    f.controller->install();
    // Fills the detail text first, so that the comparison further down has something that could be
    // lost.
    emit f.g().protocol_view().open(QString::fromStdString(log.run().id.to_string()));
    const QString detail = f.g().protocol_view().detail_text();
    ASSERT_EQ(f.g().protocol_view().protocols_rows().size(), 1u);

    // Not an id: nothing at all.
    f.g().navigation().set_current_page(AppPage::Protocols);
    // A known text in the banner makes "nothing happened" visible: a changed or cleared message
    // would show that the request got further than the id check.
    f.g().navigation().set_status_message("Hinweis");
    emit f.g().protocol_view().open("../../settings");
    EXPECT_EQ(f.g().navigation().status_message(), "Hinweis");
    EXPECT_EQ(f.g().navigation().current_page(), AppPage::Protocols);

    // A well-formed id passes the check and reaches the store, which finds no file. The error
    // appears in the banner, but page and detail text stay, because both are set after a
    // successful load.
    const orvo_core::Uuid missing = orvo_core::Uuid::new_v4();
    emit f.g().protocol_view().open(QString::fromStdString(missing.to_string()));
    EXPECT_EQ(f.g().navigation().status_message(),
              QString::fromStdString("Protokoll: Programm nicht gefunden: " + missing.to_string()));
    EXPECT_EQ(f.g().navigation().current_page(), AppPage::Protocols);
    EXPECT_EQ(f.g().protocol_view().detail_text(), detail);

    // One broken protocol file fails the whole listing; the previous rows stay.
    orvo_test::write_bytes(f.protocols() / (orvo_core::Uuid::new_v4().to_string() + ".json"), "{");
    // Navigating clears the banner before the page loads its list, so the message checked next can
    // only come from this listing. Just its beginning is compared, as the rest is the parser's own
    // wording.
    emit f.g().navigation().navigate(AppPage::Protocols);
    EXPECT_TRUE(f.g().navigation().status_message().startsWith("Protokolle laden: JSON-Fehler: "))
        << f.g().navigation().status_message().toStdString();
    EXPECT_EQ(f.g().protocol_view().protocols_rows().size(), 1u);
}

// Goes through the outcomes of a delete: ignored for a bad id, done, and failed because the
// program is already gone.
TEST(ProgramLists, DeleteReportsAndRefreshes) {
    ControllerFixture f;
    std::chrono::steady_clock::time_point now{};
    // The clock reads the local variable by reference, so the test moves time on by changing now.
    f.lists().set_clock([&] { return now; });
    const orvo_core::Program sample = orvo_core::sample_program();
    ASSERT_TRUE(orvo_core::ProgramStore::save(f.programs(), sample));
    f.controller->install();
    ASSERT_EQ(f.g().program_list().programs_rows().size(), 1u);
    const QString id = QString::fromStdString(sample.id.to_string());

    f.g().navigation().set_status_message("Hinweis");
    emit f.g().program_list().remove("not-an-id");
    EXPECT_EQ(f.g().navigation().status_message(), "Hinweis");

    // The editor keeps its working copy of a program deleted under it.
    emit f.g().program_list().open(id);
    ASSERT_TRUE(f.editor().state().has_value());
    emit f.g().program_list().remove(id);
    EXPECT_EQ(f.g().navigation().status_message(), "Programm gelöscht");
    EXPECT_TRUE(f.g().program_list().programs_rows().empty());
    EXPECT_FALSE(fs::exists(f.programs() / (sample.id.to_string() + ".json")));
    ASSERT_TRUE(f.editor().state().has_value());
    EXPECT_EQ(f.editor().state()->program.steps.size(), 5u);

    // Exactly one interval later the guard lets the next delete through; without this step it
    // would be ignored and the banner would still say "Programm gelöscht".
    now += RepeatGuard::interval;
    emit f.g().program_list().remove(id);
    EXPECT_EQ(f.g().navigation().status_message(),
              QString::fromStdString("Löschen: Programm nicht gefunden: " + sample.id.to_string()));
}

// The times of the touches, counted from the start: A deleted at 0 ms, B ignored at 599, B deleted
// at 600, B failing at 1200, C ignored at 1500, C deleted at 1800.
TEST(ProgramLists, ASecondDeleteWithinTheGuardOfTheLastIsIgnored) {
    using std::chrono::milliseconds;
    ControllerFixture f;
    // Time starts at the clock's zero point, so the first delete also shows that a guard not yet
    // armed allows one at that moment.
    std::chrono::steady_clock::time_point now{};
    f.lists().set_clock([&] { return now; });
    std::vector<orvo_core::Program> programs;
    for (const char* name : {"A", "B", "C"}) {
        orvo_core::Program program = orvo_core::sample_program();
        // Copies of one sample would share its id and so overwrite each other's file.
        program.id = orvo_core::Uuid::new_v4();
        program.name = name;
        ASSERT_TRUE(orvo_core::ProgramStore::save(f.programs(), program));
        programs.push_back(program);
    }
    f.controller->install();
    const auto remove = [&](std::size_t i) {
        emit f.g().program_list().remove(QString::fromStdString(programs[i].id.to_string()));
    };
    // Looks at the file and not at the rows, so it tells whether the store was really asked to
    // remove the program.
    const auto stored = [&](std::size_t i) {
        return fs::exists(f.programs() / (programs[i].id.to_string() + ".json"));
    };

    // Text that is no id is ignored before the guard, so it does not hold back the next delete.
    emit f.g().program_list().remove("not-an-id");
    remove(0);
    EXPECT_FALSE(stored(0));
    // The double tap's second touch; then a later one, which counts from the delete, not from the ignored touch.
    now += milliseconds(599);
    remove(1);
    EXPECT_TRUE(stored(1));
    f.g().navigation().set_status_message("Hinweis");
    // 600 ms after the first delete, but 1 ms after the ignored touch: had that touch armed the
    // guard, this delete would be ignored too.
    now += milliseconds(1);
    remove(1);
    EXPECT_FALSE(stored(1));
    EXPECT_EQ(f.g().navigation().status_message(), "Programm gelöscht");
    EXPECT_EQ(f.g().program_list().programs_rows().size(), 1u);

    // A failed delete shows its banner as well, so it holds back the next one just the same.
    now += milliseconds(600);
    // This program was removed above, so the store reports an error; the guard is armed all the
    // same.
    remove(1);
    EXPECT_TRUE(f.g().navigation().status_message().startsWith("Löschen: "));
    now += milliseconds(300);
    remove(2);
    EXPECT_TRUE(stored(2));
    // Together 600 ms after the failed delete, which ends the interval it began.
    now += milliseconds(300);
    remove(2);
    EXPECT_FALSE(stored(2));
}

}  // namespace
}  // namespace orvo_ui::bridge

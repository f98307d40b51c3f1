/*
 * Turns the stored programs and protocols into the rows and texts the window shows, and carries
 * out the requests to delete a program or open a protocol. The refresh methods and open_protocol
 * take one path: lock the weak window, ask the store on disk, then either put the store's error in
 * the status banner and stop, or format the result and hand it to the view-model. The delete guard
 * carries the time of the last delete from one call to the next. A successful delete ends with a
 * new listing, so the rows follow the disk.
 */
#include "orvo_ui/src/bridge/lists_controller.hpp"

#include "orvo_core/src/format.hpp"
#include "orvo_core/src/kiln.hpp"
#include "orvo_core/src/overloaded.hpp"
#include "orvo_core/src/profile.hpp"
#include "orvo_core/src/storage.hpp"
#include "orvo_core/src/time_text.hpp"
#include "orvo_core/src/uuid.hpp"
#include "orvo_ui/src/bridge/controller.hpp"
#include "orvo_ui/src/bridge/view_text.hpp"

namespace orvo_ui::bridge {

namespace {

using orvo_core::Overloaded;

// "2025-03-05 14:07:09.250 UTC": the fraction only when not zero, with the fewest of 3, 6 or 9 digits.
std::string event_time(orvo_core::UtcTime t) { return orvo_core::date_time_text(t, ' ') + " UTC"; }

// The switch has no default, so a compiler that checks enum switches can point at a status added
// later without a word here. A value outside the three enumerators ends in the empty text after
// the switch.
const char* status_word(orvo_core::ProtocolStatus status) {
    switch (status) {
        case orvo_core::ProtocolStatus::Running:
            return "läuft";
        case orvo_core::ProtocolStatus::Finished:
            return "fertig";
        case orvo_core::ProtocolStatus::Aborted:
            return "abgebrochen";
    }
    return "";
}

// The text cut to its first ListsController::max_shown_chars characters and "…". A protocol file may hold a text
// of megabytes: laid out whole, it blocks the window in proportion to its length, and a wrapped one without a
// break opportunity far longer; neither a row nor a line of the detail page can show more than this.
std::string shown(std::string text) {
    std::size_t chars = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        // Each character begins with a byte that is not a continuation byte (10xxxxxx) of the UTF-8 before it.
        if ((static_cast<unsigned char>(text[i]) & 0xC0) == 0x80) continue;
        // The increment comes after the comparison, so the branch is taken at the first byte of
        // character 1001. For 1001 times "ü" (2002 bytes) that is i = 2000, and 1000 whole
        // characters stay; a text of exactly 1000 characters is returned unchanged, without the
        // mark.
        if (chars++ == ListsController::max_shown_chars) {
            // i is the first byte of a character here, so the cut leaves no half UTF-8 sequence
            // behind.
            text.resize(i);
            text += "…";
            break;
        }
    }
    return text;
}

// Just the program name is cut. The status word is appended afterwards, so it stays in the title
// behind a name of any length. The members are named in their declaration order, as designated
// initializers require.
ProtocolListItem protocol_list_item(const orvo_core::ProtocolSummary& run) {
    return ProtocolListItem{
        .detail = qs(orvo_core::german_date_time_text(run.started_at, false) + " · " +
                     std::to_string(run.event_count) + " Ereignisse"),
        .id = qs(run.id.to_string()),
        .title = qs(shown(run.program_name) + " — " + status_word(run.status)),
    };
}

}  // namespace

ProgramListItem program_list_item(const orvo_core::Program& program) {
    // The duration is not read from the program: the whole profile is planned anew for each row,
    // from the ambient temperature and not from what the kiln measures now.
    const orvo_core::PlannedProfile profile = orvo_core::planned_profile(program, orvo_core::kiln::ambient_c);
    return ProgramListItem{
        .detail = qs(std::to_string(program.steps.size()) + " Schritte · Dauer " +
                     orvo_core::format::clock(profile.total_s)),
        .id = qs(program.id.to_string()),
        .name = qs(program.name),
    };
}

// The visitor needs a lambda for each kind of event, and all of them must return the same type; a
// new kind without one does not compile. The result is not shortened here, the caller does that.
// Step numbers are printed as stored, so step_index 0 reads "Schritt 0".
std::string format_protocol_event(const orvo_core::ProtocolEvent& event) {
    using E = orvo_core::ProtocolEvent;
    const std::string at = event_time(event.at());
    return std::visit(
        Overloaded{
            [&](const E::Started&) { return at + " · gestartet"; },
            [&](const E::StepStarted& e) {
                return at + " · Schritt " + std::to_string(e.step_index) + ": " + e.step_label;
            },
            [&](const E::WaitingAck& e) {
                return at + " · Bestätigung #" + std::to_string(e.step_index) + ": " + e.message;
            },
            [&](const E::AckConfirmed& e) { return at + " · bestätigt #" + std::to_string(e.step_index); },
            [&](const E::TempSample& e) {
                // The parentheses around the choice are needed, as + binds tighter than ?: and
                // would otherwise take the text before it into the condition.
                return at + " · " + orvo_core::format::temperature(e.temp_c) + " (Heizung " +
                       (e.heater_on ? "an" : "aus") + ")";
            },
            [&](const E::StepFinished& e) { return at + " · Schritt " + std::to_string(e.step_index) + " fertig"; },
            [&](const E::StepSkipped& e) {
                return at + " · Schritt " + std::to_string(e.step_index) + " übersprungen";
            },
            [&](const E::Finished&) { return at + " · fertig"; },
            [&](const E::Aborted& e) { return at + " · abgebrochen: " + e.reason; },
            [&](const E::Error& e) { return at + " · Fehler: " + e.message; },
        },
        event.value);
}

ListsController::ListsController(WeakWindow window, std::filesystem::path data_root)
    : window_(std::move(window)),
      data_root_(std::move(data_root)),
      clock_([] { return std::chrono::steady_clock::now(); }) {}

std::filesystem::path ListsController::programs_dir() const { return orvo_core::programs_dir(data_root_); }

std::filesystem::path ListsController::protocols_dir() const { return orvo_core::protocols_dir(data_root_); }

void ListsController::refresh_programs() {
    Window* w = window_.lock();
    if (!w) {
        return;
    }
    auto programs = orvo_core::ProgramStore::list(programs_dir());
    if (!programs) {
        UiController::set_status(*w, "Programme laden: " + programs.error().text());
        return;
    }
    std::vector<ProgramListItem> rows;
    rows.reserve(programs.value().size());
    for (const orvo_core::Program& program : programs.value()) {
        rows.push_back(program_list_item(program));
    }
    w->program_list().set_programs(std::move(rows));
}

void ListsController::delete_program(const QString& id) {
    Window* w = window_.lock();
    if (!w) {
        return;
    }
    // The id is checked before the guard is asked, so text that is no id neither shows a message
    // nor starts a new interval.
    const auto uuid = orvo_core::Uuid::parse(id.toStdString());
    if (!uuid) {
        return;
    }
    // Counted from the last delete tried (a failed one shows its banner too), not from an ignored touch, so a
    // finger that keeps tapping still deletes once per interval.
    const auto now = clock_();
    if (!delete_guard_.allows(now)) {
        return;
    }
    // Armed before the store is called, so that the early return of a failed removal cannot skip
    // it.
    delete_guard_.arm(now);
    auto removed = orvo_core::ProgramStore::remove(programs_dir(), *uuid);
    if (!removed) {
        UiController::set_status(*w, "Löschen: " + removed.error().text());
        return;
    }
    // Set before the refresh: if the listing then fails, its error is the later message and is the
    // one left in the banner.
    UiController::set_status(*w, std::string_view("Programm gelöscht"));
    refresh_programs();
}

void ListsController::refresh_protocols() {
    Window* w = window_.lock();
    if (!w) {
        return;
    }
    auto protocols = orvo_core::ProtocolStore::list(protocols_dir());
    if (!protocols) {
        UiController::set_status(*w, "Protokolle laden: " + protocols.error().text());
        return;
    }
    show_protocols(*w, protocols.value());
}

void ListsController::refresh_protocols_closing_cut_off() {
    Window* w = window_.lock();
    if (!w) {
        return;
    }
    auto listing = orvo_core::ProtocolStore::list_closing_cut_off(protocols_dir(), cut_off_reason);
    if (!listing) {
        UiController::set_status(*w, "Protokolle laden: " + listing.error().text());
        return;
    }
    // Not a reason to return: the listing itself succeeded, and its rows are shown below together
    // with this message.
    if (listing.value().unwritten) {
        UiController::set_status(*w, "Protokoll abschließen: " + listing.value().unwritten->text());
    }
    show_protocols(*w, listing.value().protocols);
}

// Shared by both protocol listings. The rows keep the order the store gave and replace the former
// ones as a whole.
void ListsController::show_protocols(Window& w, const std::vector<orvo_core::ProtocolSummary>& protocols) {
    std::vector<ProtocolListItem> rows;
    rows.reserve(protocols.size());
    for (const orvo_core::ProtocolSummary& run : protocols) {
        rows.push_back(protocol_list_item(run));
    }
    w.protocol_view().set_protocols(std::move(rows));
}

void ListsController::open_protocol(const QString& id) {
    Window* w = window_.lock();
    if (!w) {
        return;
    }
    const auto uuid = orvo_core::Uuid::parse(id.toStdString());
    if (!uuid) {
        return;
    }
    auto loaded = orvo_core::ProtocolStore::load(protocols_dir(), *uuid);
    if (!loaded) {
        UiController::set_status(*w, "Protokoll: " + loaded.error().text());
        return;
    }
    const orvo_core::ProtocolRun& run = loaded.value();
    // The label is cut together with the name and counts towards the limit: the ten characters of
    // "Programm: " leave 990 for the name.
    std::string text = shown("Programm: " + run.program_name);
    text += "\nStart: " + orvo_core::german_date_time_text(run.started_at, true);
    // A run that has not finished has no end time, so the line is left out instead of being shown
    // empty.
    if (run.finished_at) {
        text += "\nEnde: " + orvo_core::german_date_time_text(*run.finished_at, true);
    }
    text += std::string("\nStatus: ") + status_word(run.status);
    text += '\n';
    for (const orvo_core::ProtocolEvent& event : run.events) {
        text += '\n';
        text += shown(format_protocol_event(event));
    }
    // The text is in place before the page changes, so the page does not open on the protocol
    // shown before. The page is set directly and not through navigate, which would clear the
    // status banner.
    w->protocol_view().set_detail_text(qs(text));
    w->navigation().set_current_page(AppPage::ProtocolDetail);
}

}  // namespace orvo_ui::bridge

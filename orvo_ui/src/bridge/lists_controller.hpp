#pragma once
// The program and protocol lists: reading them into the view-model, deleting a program, and the detail text of
// one stored protocol. The stores are read anew on every refresh; the lists keep no copy.

#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "orvo_ui/src/bridge/repeat_guard.hpp"
#include "orvo_ui/src/bridge/window.hpp"
#include "orvo_ui/ui/globals/records.hpp"

namespace orvo_core {
struct Program;
struct ProtocolEvent;
struct ProtocolSummary;
}  // namespace orvo_core

namespace orvo_ui::bridge {

// The row of a stored program: "{} Schritte · Dauer {}" with the planned time from 20 °C.
ProgramListItem program_list_item(const orvo_core::Program& program);

// One line of the protocol detail, e.g. "2025-03-05 14:07:09.250 UTC · Schritt 1: Heizen".
std::string format_protocol_event(const orvo_core::ProtocolEvent& event);

class ListsController {
public:
    ListsController(WeakWindow window, std::filesystem::path data_root);

    // ProgramList.programs from the programs directory; a listing that fails keeps the rows shown.
    void refresh_programs();
    // Deletes at once, without asking. A second delete within the guard's interval of the last one is ignored:
    // the banner of the first pushes the list down, so the second tap of a double tap would land on the next row.
    void delete_program(const QString& id);
    // ProtocolView.protocols from the protocols directory; a listing that fails keeps the rows shown.
    void refresh_protocols();
    // The same for the first list of the process, while no run goes on: no run survives the process, so a
    // protocol still running was cut off by a kill or a power cut, and is closed as aborted with cut_off_reason
    // before it is shown (orvo_core::ProtocolStore::list_closing_cut_off). One that cannot be written back is
    // shown as it stands, with the error in the banner.
    void refresh_protocols_closing_cut_off();
    // The detail text of one protocol, shown on the protocol detail page. Each of its lines, and the program
    // name in a protocol's row, shows at most max_shown_chars characters, then "…".
    void open_protocol(const QString& id);

    static constexpr std::size_t max_shown_chars = 1000;
    // The reason of the abort event of a protocol closed that way.
    static constexpr std::string_view cut_off_reason = "Steuerung während des Brandes neu gestartet";

    // Test seam: the monotonic clock of the double-tap guard.
    void set_clock(SteadyClock clock) { clock_ = std::move(clock); }

private:
    std::filesystem::path programs_dir() const;
    std::filesystem::path protocols_dir() const;
    static void show_protocols(Window& w, const std::vector<orvo_core::ProtocolSummary>& protocols);

    WeakWindow window_;
    std::filesystem::path data_root_;
    SteadyClock clock_;
    RepeatGuard delete_guard_;
};

}  // namespace orvo_ui::bridge

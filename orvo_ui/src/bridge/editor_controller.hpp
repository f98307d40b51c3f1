#pragma once
// The program editor: step editing, the editor view, and opening, saving and leaving programs. Owns the editor
// state (present exactly while a program is open) and the guard that repeats a push of the editor view that a
// view-model write re-entered. The screens only send keys, counts, flags and typed texts and show the texts
// written back here.

#include <filesystem>
#include <functional>
#include <optional>

#include "orvo_core/src/profile.hpp"
#include "orvo_core/src/time.hpp"
#include "orvo_ui/src/bridge/editor.hpp"
#include "orvo_ui/src/bridge/window.hpp"

namespace orvo_ui::bridge {

class ListsController;
class NavigationController;

using EditorState = editor::EditorState;

class EditorController {
public:
    // No program open. Saving refreshes the program list through `lists`; leaving enters the next page through
    // `navigation`.
    EditorController(WeakWindow window, std::filesystem::path data_root, ListsController& lists,
                     NavigationController& navigation);

    // ---- step editing: each changes the selected step (when it may) and pushes the editor view ----
    void select_step(int index);
    void add_step();
    void duplicate_step();
    void move_step(bool down);
    void remove_step();
    void set_step_kind(const QString& key);
    void set_ramp_mode(const QString& key);
    void set_time_unit(const QString& key);
    void set_step_notify(bool on);
    void commit_note(const QString& text);
    void adjust_value(const QString& field, int delta);
    void commit_value(const QString& field, const QString& text);

    // ---- editor view ----
    // The step list, the selected step's texts, the total, the band summary and warning, and the graph.
    void push_editor(Window& window);
    void push_step_list(Window& window);
    // The selected step's band of the working copy's planned profile.
    std::optional<orvo_core::StepBand> selected_band() const;

    // ---- opening, saving and leaving programs ----
    void create_program();
    void open_program(const QString& id);
    void save_program();
    // Saves the working copy under the typed name; whether it was written.
    bool write_program(Window& window);
    void unsaved_save();
    void unsaved_discard();
    void unsaved_continue();
    // Closes the editor and enters the page the unsaved-changes dialog waited for (the program list if none).
    void leave_editor(Window& window);
    void push_program_name(Window& window);

    std::optional<EditorState>& state() { return editor_; }
    const std::optional<EditorState>& state() const { return editor_; }

    // Test seam: the wall clock that dates a saved program.
    void set_wall_clock(std::function<orvo_core::UtcTime()> clock) { wall_clock_ = std::move(clock); }

private:
    // One pass of push_editor.
    void push_editor_once(Window& window);

    WeakWindow window_;
    std::filesystem::path programs_dir_;
    ListsController& lists_;
    NavigationController& navigation_;
    std::optional<EditorState> editor_;
    // A push of the editor view runs, and a write of it asked for another one.
    bool push_running_ = false;
    bool push_again_ = false;
    std::function<orvo_core::UtcTime()> wall_clock_;
};

}  // namespace orvo_ui::bridge

/*
 * Implements the setters of the run page state, each of which passes its own member and signal to
 * set_if_changed. A repeated value therefore costs one comparison and raises nothing. The setters
 * are independent of each other: clearing running, for example, leaves the texts and the other
 * flags as they were, so the caller has to update every value that a new state affects.
 */
#include "orvo_ui/ui/globals/run_view.hpp"

#include "orvo_ui/ui/globals/set_if_changed.hpp"

namespace orvo_ui {

RunView::RunView(QObject* parent) : QObject(parent) {}

void RunView::set_ack_message(const QString& value) {
    set_if_changed(this, ack_message_, value, &RunView::ack_messageChanged);
}

void RunView::set_running(bool value) {
    set_if_changed(this, running_, value, &RunView::runningChanged);
}

void RunView::set_can_skip(bool value) {
    set_if_changed(this, can_skip_, value, &RunView::can_skipChanged);
}

void RunView::set_elapsed_text(const QString& value) {
    set_if_changed(this, elapsed_text_, value, &RunView::elapsed_textChanged);
}

void RunView::set_heater_on(bool value) {
    set_if_changed(this, heater_on_, value, &RunView::heater_onChanged);
}

void RunView::set_program_name(const QString& value) {
    set_if_changed(this, program_name_, value, &RunView::program_nameChanged);
}

void RunView::set_remaining_text(const QString& value) {
    set_if_changed(this, remaining_text_, value, &RunView::remaining_textChanged);
}

// The signal is raised before this returns. A directly connected handler that reads ack_message
// sees the new text only if set_ack_message was called first.
void RunView::set_waiting_ack(bool value) {
    set_if_changed(this, waiting_ack_, value, &RunView::waiting_ackChanged);
}

void RunView::set_state_text(const QString& value) {
    set_if_changed(this, state_text_, value, &RunView::state_textChanged);
}

void RunView::set_step_text(const QString& value) {
    set_if_changed(this, step_text_, value, &RunView::step_textChanged);
}

void RunView::set_temperature_text(const QString& value) {
    set_if_changed(this, temperature_text_, value, &RunView::temperature_textChanged);
}

}  // namespace orvo_ui

#include "orvo_ui/ui/globals/run_view.hpp"

namespace orvo_ui {

RunView::RunView(QObject* parent) : QObject(parent) {}

void RunView::set_ack_message(const QString& value) {
    if (ack_message_ == value) {
        return;
    }
    ack_message_ = value;
    emit ack_messageChanged();
}

void RunView::set_running(bool value) {
    if (running_ == value) {
        return;
    }
    running_ = value;
    emit runningChanged();
}

void RunView::set_can_skip(bool value) {
    if (can_skip_ == value) {
        return;
    }
    can_skip_ = value;
    emit can_skipChanged();
}

void RunView::set_elapsed_text(const QString& value) {
    if (elapsed_text_ == value) {
        return;
    }
    elapsed_text_ = value;
    emit elapsed_textChanged();
}

void RunView::set_heater_on(bool value) {
    if (heater_on_ == value) {
        return;
    }
    heater_on_ = value;
    emit heater_onChanged();
}

void RunView::set_program_name(const QString& value) {
    if (program_name_ == value) {
        return;
    }
    program_name_ = value;
    emit program_nameChanged();
}

void RunView::set_remaining_text(const QString& value) {
    if (remaining_text_ == value) {
        return;
    }
    remaining_text_ = value;
    emit remaining_textChanged();
}

void RunView::set_waiting_ack(bool value) {
    if (waiting_ack_ == value) {
        return;
    }
    waiting_ack_ = value;
    emit waiting_ackChanged();
}

void RunView::set_state_text(const QString& value) {
    if (state_text_ == value) {
        return;
    }
    state_text_ = value;
    emit state_textChanged();
}

void RunView::set_step_text(const QString& value) {
    if (step_text_ == value) {
        return;
    }
    step_text_ = value;
    emit step_textChanged();
}

void RunView::set_temperature_text(const QString& value) {
    if (temperature_text_ == value) {
        return;
    }
    temperature_text_ = value;
    emit temperature_textChanged();
}

}  // namespace orvo_ui

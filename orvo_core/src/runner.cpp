/*
 * Steps a simulated kiln through a firing program as a state machine driven by tick. A start
 * validates the program, saves a fresh protocol and enters step 0; entering a step either arms its
 * control values at once or leaves that to confirm_ack. A tick while Running moves the temperature
 * by the heater state left from before, samples the curve and the protocol, then lets the step's
 * rule set the heater for the next tick and decide completion. Hold and cooling values belong to
 * one step and are cleared at each step change. Every step boundary ends in a save of the
 * protocol.
 */
#include "orvo_core/src/runner.hpp"

#include <cmath>
#include <utility>
#include "orvo_core/src/kiln.hpp"

namespace orvo_core {

namespace {

constexpr double cooling_constant_per_min = kiln::cooling_constant_per_min;
// Holds and controlled cool-downs heat when the kiln falls this far below their setpoint.
constexpr double control_band_c = 0.5;
// Heating rate armed for hold and cool steps, where the heater only brakes a falling temperature.
constexpr double control_heat_rate = 10.0;
// Applies on top of the wider limit inside heat_rate_c_per_min: a heat step given 0.05 °C/min is
// armed with 0.1.
constexpr double min_heat_step_rate = 0.1;
// The 601st point triggers the thinning in push_ist_sample, which leaves 301.
constexpr std::size_t curve_limit = 600;
// Two curve points no further apart in time than this count as the same moment and are merged.
constexpr double time_tolerance_s = 1e-9;

}  // namespace

std::string RunnerError::text() const {
    struct Visitor {
        std::string operator()(const ValidationError& e) const { return "Validierung: " + e.text(); }
        std::string operator()(const StorageError& e) const { return "Speicher: " + e.text(); }
        std::string operator()(const NotWaitingAck&) const { return "Runner ist nicht im Zustand WaitingAck"; }
        std::string operator()(const AlreadyRunning&) const { return "Runner läuft bereits"; }
        std::string operator()(const SkipNotAllowed&) const {
            return "Überspringen nur während Running oder WaitingAck möglich";
        }
    };
    return std::visit(Visitor{}, value);
}

std::string ack_message(const Step& step) {
    const std::string label(step_kind_label(step.kind()));
    if (const MarkerStep* m = step.as_marker()) {
        // An empty note counts as no note, otherwise the prompt would end in a bare colon.
        if (m->note && !m->note->empty()) return label + ": " + *m->note;
    }
    return "Schritt „" + label + "“ bestätigen";
}

double heat_rate_c_per_min(const RampStep& step, double difference_c) {
    // The distance matters for a ramp given by its duration: 600 °C in 60 minutes yields 10
    // °C/min.
    if (const auto ramp = Ramp::from_step(step)) return ramp->rate_c_per_min(difference_c);
    return kiln::limit_rate(kiln::auto_heat_rate_c_per_min);
}

ProgramRunner::ProgramRunner(std::filesystem::path data_root) : data_root_(std::move(data_root)) {}

// The result points into program_, so it must not be kept across a reset or a new start. Null
// without a program or with an index past its steps.
const Step* ProgramRunner::current_step() const {
    if (!program_ || step_index_ >= program_->steps.size()) return nullptr;
    return &program_->steps[step_index_];
}

// Leaves the heater and the heating rate alone; callers that must stop the heating clear
// heater_on_ themselves.
void ProgramRunner::clear_step_control() {
    hold_remaining_s_.reset();
    hold_setpoint_c_.reset();
    cooling_.reset();
}

Result<void, StorageError> ProgramRunner::save_protocol() {
    if (!protocol_) return {};
    return ProtocolStore::save(protocols_dir(data_root_), protocol_->run(), protocol_text_);
}

Result<void, RunnerError> ProgramRunner::start(Program program) {
    if (active()) return err(RunnerError(RunnerError::AlreadyRunning{}));
    if (auto valid = validate_program(program); !valid) return err(RunnerError(std::move(valid).error()));

    // The log stays a local until its first save succeeds, so a failed save returns before
    // program, curves and state change.
    ProtocolLog log = ProtocolLog::start(program.id, program.name);
    if (auto saved = ProtocolStore::save(protocols_dir(data_root_), log.run(), protocol_text_); !saved) {
        return err(RunnerError(std::move(saved).error()));
    }

    // Has to come before the program is moved into program_. The plan begins at the present
    // temperature, which may still be high from an earlier run.
    planned_ = planned_profile(program, temp_c_);
    ist_curve_.clear();
    since_curve_sample_s_ = 0.0;
    elapsed_s_ = 0.0;
    curve_interval_s_ = 1.0;
    push_ist_sample();

    program_ = std::move(program);
    step_index_ = 0;
    clear_step_control();
    since_protocol_sample_s_ = 0.0;
    ack_message_.reset();
    state_ = RunnerState::Running;
    protocol_ = std::move(log);

    // Needs program_, protocol_ and state_ in place: it logs the start of step 0 and may turn
    // Running into WaitingAck.
    enter_current_step();
    // Adds the events of step 0 to the file. The run is already active here and stays so when this
    // save returns an error.
    if (auto saved = save_protocol(); !saved) return err(RunnerError(std::move(saved).error()));
    return {};
}

void ProgramRunner::enter_current_step() {
    const Step* step = current_step();
    if (!step) return;
    if (protocol_) {
        protocol_->push(ProtocolEvent::StepStarted{now_utc(), step_index_, std::string(step_kind_label(step->kind()))});
    }
    if (step->notify()) {
        std::string prompt = ack_message(*step);
        if (protocol_) protocol_->push(ProtocolEvent::WaitingAck{now_utc(), step_index_, prompt});
        ack_message_ = std::move(prompt);
        state_ = RunnerState::WaitingAck;
        // tick returns early outside Running, so temperature and simulated time stand still during
        // the wait.
        heater_on_ = false;
    } else {
        state_ = RunnerState::Running;
        begin_step_execution();
    }
}

void ProgramRunner::begin_step_execution() {
    const Step* step = current_step();
    if (!step) return;
    clear_step_control();
    switch (step->kind()) {
        case StepKind::Start:
        case StepKind::End:
            heater_on_ = false;
            break;
        case StepKind::Heat: {
            const RampStep& r = *step->as_ramp();
            // fmax also turns a NaN rate into the floor.
            heating_rate_c_per_min_ = std::fmax(heat_rate_c_per_min(r, r.target_c - temp_c_), min_heat_step_rate);
            // Set without comparing temperatures, so the first tick of a heat step heats even
            // above the target: at 600 °C and 60 °C/min, one second gives 601 °C.
            heater_on_ = true;
            break;
        }
        case StepKind::Hold:
            hold_remaining_s_ = 60.0 * step->as_hold()->duration_min;
            // The hold keeps the temperature actually reached, not the target of the heat step
            // before it. A heat to 100 °C that overshoots to 110 °C is held at 110 °C.
            hold_setpoint_c_ = temp_c_;
            heating_rate_c_per_min_ = control_heat_rate;
            heater_on_ = false;
            break;
        case StepKind::Cool: {
            const RampStep& r = *step->as_ramp();
            heating_rate_c_per_min_ = control_heat_rate;
            heater_on_ = false;
            // A controlled cool-down needs both a ramp and a kiln above the target. Otherwise
            // cooling_ stays empty and the kiln cools naturally with the heater off.
            if (const auto ramp = Ramp::from_step(r); ramp && temp_c_ > r.target_c) {
                cooling_ = Cooling{temp_c_, ramp->rate_c_per_min(temp_c_ - r.target_c)};
            }
            break;
        }
    }
}

// Shared by tick and skip. On the last step the index stays where it is, so a snapshot of a
// finished run still shows that step's label.
bool ProgramRunner::advance_to_next_step(std::vector<RunnerEvent>& events) {
    clear_step_control();
    if (program_ && step_index_ + 1 < program_->steps.size()) {
        ++step_index_;
        events.push_back(
            RunnerEvent::StepChanged{step_index_, std::string(step_kind_label(program_->steps[step_index_].kind()))});
        // May change state_ and ack_message_, which the check below reads to report the wait.
        enter_current_step();
        if (state_ == RunnerState::WaitingAck) {
            events.emplace_back(RunnerEvent::AckRequested{ack_message_.value_or(std::string())});
            events.emplace_back(RunnerEvent::StateChanged{RunnerState::WaitingAck});
        }
        return false;
    }
    heater_on_ = false;
    if (protocol_) protocol_->finish();
    state_ = RunnerState::Finished;
    events.emplace_back(RunnerEvent::StateChanged{RunnerState::Finished});
    return true;
}

Result<void, RunnerError> ProgramRunner::confirm_ack() {
    if (state_ != RunnerState::WaitingAck) return err(RunnerError(RunnerError::NotWaitingAck{}));
    // Logged before the step is armed; the next tick is the first to move the kiln under it.
    if (protocol_) protocol_->push(ProtocolEvent::AckConfirmed{now_utc(), step_index_});
    ack_message_.reset();
    state_ = RunnerState::Running;
    begin_step_execution();
    if (auto saved = save_protocol(); !saved) return err(RunnerError(std::move(saved).error()));
    return {};
}

Result<void, RunnerError> ProgramRunner::skip() {
    if (!active()) return err(RunnerError(RunnerError::SkipNotAllowed{}));
    heater_on_ = false;
    clear_step_control();
    ack_message_.reset();
    // Must precede advance_to_next_step, which raises step_index_; the event would name the wrong
    // step otherwise.
    if (protocol_) protocol_->push(ProtocolEvent::StepSkipped{now_utc(), step_index_});
    // skip has no way to return events, so its caller reads the new state from the runner.
    std::vector<RunnerEvent> discarded;
    if (advance_to_next_step(discarded)) push_ist_sample();
    if (auto saved = save_protocol(); !saved) return err(RunnerError(std::move(saved).error()));
    return {};
}

Result<void, RunnerError> ProgramRunner::abort(const std::string& reason) {
    if (!active()) return {};
    // The stop takes effect whether or not the protocol reaches the disk: a kiln that was told to stop must not
    // go on heating, and a later stop would otherwise append a second Aborted event.
    heater_on_ = false;
    if (protocol_) protocol_->abort(reason);
    state_ = RunnerState::Aborted;
    clear_step_control();
    ack_message_.reset();
    push_ist_sample();
    if (auto saved = save_protocol(); !saved) return err(RunnerError(std::move(saved).error()));
    return {};
}

void ProgramRunner::reset() {
    heater_on_ = false;
    program_.reset();
    step_index_ = 0;
    state_ = RunnerState::Ready;
    clear_step_control();
    protocol_.reset();
    // The cached text belongs to the dropped protocol and has to go with it.
    protocol_text_ = ProtocolText();
    ack_message_.reset();
    since_protocol_sample_s_ = 0.0;
    planned_.reset();
    ist_curve_.clear();
    since_curve_sample_s_ = 0.0;
    elapsed_s_ = 0.0;
    curve_interval_s_ = 1.0;
}

RunnerSnapshot ProgramRunner::snapshot() const {
    RunnerSnapshot s;
    s.state = state_;
    s.temp_c = temp_c_;
    s.heater_on = heater_on_;
    if (program_) {
        s.program_name = program_->name;
        s.program_id = program_->id;
        s.step_count = program_->steps.size();
    }
    s.step_index = step_index_;
    if (const Step* step = current_step()) s.step_label = std::string(step_kind_label(step->kind()));
    s.hold_remaining_s = hold_remaining_s_;
    s.ack_message = ack_message_;
    if (protocol_) s.protocol_id = protocol_->run().id;
    s.elapsed_s = elapsed_s_;
    s.planned = planned_;
    s.ist_curve = ist_curve_;
    return s;
}

std::vector<RunnerEvent> ProgramRunner::tick(double dt) {
    std::vector<RunnerEvent> events;
    // Written as a negated comparison so that a NaN dt is refused too.
    if (!(dt > 0) || state_ != RunnerState::Running) return events;

    // Kiln, driven by the heater state decided in the previous tick.
    const bool heater_used = heater_on_;
    const double minutes = dt / 60.0;
    if (heater_used) {
        temp_c_ += minutes * heating_rate_c_per_min_;
    } else {
        // Exact solution of exponential cooling towards the ambient, so the tick length adds no
        // error beyond rounding: 600 °C falls to about 580.99 °C in 10 s, in one tick or in ten.
        temp_c_ = ambient_c_ + (temp_c_ - ambient_c_) * std::exp(-cooling_constant_per_min * minutes);
    }
    elapsed_s_ += dt;

    // Between two curve samples the newest point follows the kiln.
    since_curve_sample_s_ += dt;
    // The counter restarts at zero and drops any excess, so a tick of 10 s with an interval of 1 s
    // adds one point, not ten.
    if (since_curve_sample_s_ >= curve_interval_s_) {
        since_curve_sample_s_ = 0.0;
        push_ist_sample();
    } else if (ist_curve_.empty()) {
        ist_curve_.push_back({elapsed_s_, temp_c_});
    } else {
        ist_curve_.back() = {elapsed_s_, temp_c_};
    }

    since_protocol_sample_s_ += dt;
    // The counter runs on across step changes, so samples are spaced by simulated running time and
    // not aligned to steps.
    if (since_protocol_sample_s_ >= protocol_sample_interval_s_) {
        since_protocol_sample_s_ = 0.0;
        if (protocol_) protocol_->push(ProtocolEvent::TempSample{now_utc(), temp_c_, heater_used});
    }

    const Step* step = current_step();
    if (!step) return events;
    bool complete = false;
    switch (step->kind()) {
        case StepKind::Start:
        case StepKind::End:
            complete = true;
            break;
        case StepKind::Heat: {
            const double target = step->as_ramp()->target_c;
            heater_on_ = temp_c_ < target;
            complete = temp_c_ >= target;
            break;
        }
        case StepKind::Hold: {
            const double setpoint = hold_setpoint_c_.value_or(temp_c_);
            // For a setpoint of 600 °C the heater runs below 599.5 °C and goes off again once that
            // is reached.
            heater_on_ = temp_c_ < setpoint - control_band_c;
            // Time left over is not passed on: a 30 s hold under 20 s ticks ends after 40 s.
            const double remaining = std::fmax(hold_remaining_s_.value_or(0.0) - dt, 0.0);
            hold_remaining_s_ = remaining;
            if (remaining <= 0) {
                complete = true;
                heater_on_ = false;
            }
            break;
        }
        case StepKind::Cool: {
            const double target = step->as_ramp()->target_c;
            if (cooling_) {
                // fmax: a NaN setpoint falls back to the target.
                cooling_->setpoint_c = std::fmax(cooling_->setpoint_c - cooling_->rate_c_per_min * dt / 60.0, target);
                // While the kiln cools faster than the falling setpoint, this brakes it; while it
                // lags behind, the heater stays off.
                heater_on_ = temp_c_ < cooling_->setpoint_c - control_band_c;
            } else {
                heater_on_ = false;
            }
            // Completion looks at the kiln, not the setpoint, so a step whose setpoint has reached
            // the target goes on until the temperature follows.
            complete = temp_c_ <= target;
            break;
        }
    }
    if (!complete) return events;

    // Logged while step_index_ still names the finished step; the single save below then also
    // covers the entry into the next one.
    if (protocol_) protocol_->push(ProtocolEvent::StepFinished{now_utc(), step_index_});
    if (advance_to_next_step(events)) {
        push_ist_sample();
        events.emplace_back(RunnerEvent::RunEnded{});
    }
    // The run goes on after a failed save: a kiln must not stop because the disk is full.
    RunnerEvent::ProtocolSave save;
    if (auto saved = save_protocol(); !saved) save.error = std::move(saved).error();
    events.emplace_back(std::move(save));
    return events;
}

void ProgramRunner::push_ist_sample() {
    const TempPoint point{elapsed_s_, temp_c_};
    // A run that ends in the tick that just took a sample would otherwise hold two points for one
    // time.
    if (!ist_curve_.empty() && std::fabs(ist_curve_.back().t_s - elapsed_s_) <= time_tolerance_s) {
        ist_curve_.back() = point;
        return;
    }
    ist_curve_.push_back(point);
    if (ist_curve_.size() <= curve_limit) return;

    // Thin in place: keep the even positions, so the first point stays and the spacing doubles.
    const std::size_t count = ist_curve_.size();
    // Copied first, because the compaction below overwrites and cuts off the tail.
    const TempPoint newest = ist_curve_.back();
    std::size_t kept = 0;
    // The write position never passes the read position, so no unread point is lost.
    for (std::size_t i = 0; i < count; i += 2) ist_curve_[kept++] = ist_curve_[i];
    ist_curve_.resize(kept);
    // With an even count the newest point sits at an odd position and was dropped, so it is put
    // back. With 601 points it is at position 600 and already kept.
    if ((count - 1) % 2 != 0 && std::fabs(ist_curve_.back().t_s - newest.t_s) > time_tolerance_s) {
        ist_curve_.push_back(newest);
    }
    // Later samples then match the doubled spacing of the thinned points.
    curve_interval_s_ *= 2.0;
}

}  // namespace orvo_core

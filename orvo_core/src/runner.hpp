#pragma once
// Runs one firing program against the simulated kiln: walks its steps in order, stops before every step that asks
// for the operator's confirmation, switches the simulated heater by the rules of the executing step, records every
// transition in a firing protocol and saves that protocol at each step boundary.
//
// Simulated time (elapsed time, curves) and wall-clock time (every protocol time) stay apart.

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "orvo_core/src/profile.hpp"
#include "orvo_core/src/program.hpp"
#include "orvo_core/src/protocol.hpp"
#include "orvo_core/src/protocol_json.hpp"
#include "orvo_core/src/result.hpp"
#include "orvo_core/src/kiln.hpp"
#include "orvo_core/src/storage.hpp"
#include "orvo_core/src/validation.hpp"

namespace orvo_core {

enum class RunnerState : std::uint8_t { Ready = 0, Running = 1, WaitingAck = 2, Finished = 3, Aborted = 4 };

// What a tick reports, in the order it arose.
struct RunnerEvent {
    // The runner entered WaitingAck or Finished.
    struct StateChanged {
        RunnerState state = RunnerState::Ready;
        friend bool operator==(const StateChanged&, const StateChanged&) = default;
    };
    // The next step was entered.
    struct StepChanged {
        std::size_t index = 0;
        std::string label;
        friend bool operator==(const StepChanged&, const StepChanged&) = default;
    };
    // The entered step waits for confirmation; carries the prompt.
    struct AckRequested {
        std::string message;
        friend bool operator==(const AckRequested&, const AckRequested&) = default;
    };
    // The program ran to its end during the tick.
    struct RunEnded {
        friend bool operator==(const RunEnded&, const RunEnded&) = default;
    };
    // The tick completed a step and saved the protocol; carries the error when that save failed. Always last.
    struct ProtocolSave {
        std::optional<StorageError> error;
        friend bool operator==(const ProtocolSave&, const ProtocolSave&) = default;
    };

    using Value = std::variant<StateChanged, StepChanged, AckRequested, RunEnded, ProtocolSave>;
    Value value;

    template <class T>
        requires std::is_constructible_v<Value, T&&> && (!std::is_same_v<std::decay_t<T>, RunnerEvent>)
    RunnerEvent(T&& v) : value(std::forward<T>(v)) {}

    friend bool operator==(const RunnerEvent&, const RunnerEvent&) = default;
};

struct RunnerError {
    struct NotWaitingAck {
        friend bool operator==(const NotWaitingAck&, const NotWaitingAck&) = default;
    };
    struct AlreadyRunning {
        friend bool operator==(const AlreadyRunning&, const AlreadyRunning&) = default;
    };
    struct SkipNotAllowed {
        friend bool operator==(const SkipNotAllowed&, const SkipNotAllowed&) = default;
    };

    using Value = std::variant<ValidationError, StorageError, NotWaitingAck, AlreadyRunning, SkipNotAllowed>;
    Value value;

    RunnerError() = default;
    template <class T>
        requires std::is_constructible_v<Value, T&&> && (!std::is_same_v<std::decay_t<T>, RunnerError>)
    RunnerError(T&& v) : value(std::forward<T>(v)) {}

    // "Validierung: {}", "Speicher: {}", "Runner ist nicht im Zustand WaitingAck", "Runner läuft bereits",
    // "Überspringen nur während Running oder WaitingAck möglich".
    std::string text() const;
};

// An independent copy of the runner's state for the run screen and the graph.
struct RunnerSnapshot {
    RunnerState state = RunnerState::Ready;
    double temp_c = 0.0;
    bool heater_on = false;
    std::string program_name;
    std::optional<Uuid> program_id;
    std::uint64_t step_index = 0;
    std::uint64_t step_count = 0;
    std::string step_label;
    std::optional<double> hold_remaining_s;
    std::optional<std::string> ack_message;
    std::optional<Uuid> protocol_id;
    double elapsed_s = 0.0;
    std::optional<PlannedProfile> planned;
    std::vector<TempPoint> ist_curve;
};

// The confirmation prompt of a step: "{label}: {note}" for a start or end step with a non-empty note, otherwise
// "Schritt „{label}“ bestätigen".
std::string ack_message(const Step& step);

// Heating rate of a heat step in °C/min for the distance to its target: |rate|, else |distance| / duration
// (6000 when the duration is not positive), else 10; limited to 0.01 … 6000.
double heat_rate_c_per_min(const RampStep& step, double difference_c);

class ProgramRunner {
public:
    // The kiln starts at 20 °C with the heater off; protocols go to the "protocols" directory of data_root.
    explicit ProgramRunner(std::filesystem::path data_root);

    // Validates the program, opens and saves a new protocol, plans from the current kiln temperature and enters
    // step 0. Fails without change while a run is active, on a validation error, or when the first save fails.
    Result<void, RunnerError> start(Program program);
    // Confirms the waiting step and lets it execute.
    Result<void, RunnerError> confirm_ack();
    // Skips the current step (also while waiting for confirmation); skipping the end step finishes the run.
    Result<void, RunnerError> skip();
    // Stops an active run with the reason; a no-op that succeeds otherwise. The stop takes effect in memory even
    // when the protocol cannot be saved; the storage error is returned then.
    Result<void, RunnerError> abort(const std::string& reason);
    // Forgets the program, protocol and curves; the kiln keeps its temperature.
    void reset();
    RunnerSnapshot snapshot() const;
    // Advances simulated time by dt seconds while Running; does nothing otherwise or when dt is not positive.
    // A failed save at a step boundary does not stop the run (the next save writes the whole protocol again);
    // the tick reports it.
    std::vector<RunnerEvent> tick(double dt);

    RunnerState state() const { return state_; }
    double temp_c() const { return temp_c_; }
    bool heater_on() const { return heater_on_; }
    double heating_rate_c_per_min() const { return heating_rate_c_per_min_; }
    double elapsed_s() const { return elapsed_s_; }
    std::size_t step_index() const { return step_index_; }
    double curve_interval_s() const { return curve_interval_s_; }
    const std::vector<TempPoint>& ist_curve() const { return ist_curve_; }
    const ProtocolLog* protocol() const { return protocol_ ? &*protocol_ : nullptr; }
    const std::filesystem::path& data_root() const { return data_root_; }

private:
    struct Cooling {
        double setpoint_c = 0.0;
        double rate_c_per_min = 0.0;
    };

    bool active() const { return state_ == RunnerState::Running || state_ == RunnerState::WaitingAck; }
    const Step* current_step() const;
    void clear_step_control();
    void enter_current_step();
    void begin_step_execution();
    // Returns whether the run ended.
    bool advance_to_next_step(std::vector<RunnerEvent>& events);
    void push_ist_sample();
    Result<void, StorageError> save_protocol();

    std::optional<Program> program_;
    std::size_t step_index_ = 0;
    RunnerState state_ = RunnerState::Ready;
    std::optional<ProtocolLog> protocol_;
    // The protocol's file text as far as it has been written, so a save lays out only the events since the last.
    ProtocolText protocol_text_;
    std::optional<std::string> ack_message_;
    std::optional<PlannedProfile> planned_;
    std::vector<TempPoint> ist_curve_;
    double temp_c_ = kiln::ambient_c;
    double heating_rate_c_per_min_ = 10.0;
    double ambient_c_ = kiln::ambient_c;
    bool heater_on_ = false;
    double elapsed_s_ = 0.0;
    std::optional<double> hold_remaining_s_;
    std::optional<double> hold_setpoint_c_;
    std::optional<Cooling> cooling_;
    double protocol_sample_interval_s_ = 30.0;
    double since_protocol_sample_s_ = 0.0;
    double curve_interval_s_ = 1.0;
    double since_curve_sample_s_ = 0.0;
    std::filesystem::path data_root_;
};

}  // namespace orvo_core

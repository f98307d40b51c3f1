#pragma once
// Firing protocols: the record every run leaves behind (which program ran, when, how it ended, and a time-stamped
// list of what happened) and the live log through which the runner writes it. Every time here is wall-clock UTC,
// never simulated run time.

#include <cstddef>
#include <optional>
#include <string>
#include <type_traits>
#include <variant>
#include <vector>

#include "orvo_core/src/time.hpp"
#include "orvo_core/src/uuid.hpp"

namespace orvo_core {

enum class ProtocolStatus { Running = 0, Finished = 1, Aborted = 2 };

// One entry of a protocol. The alternatives are in their tag order ("started" … "error"); index() gives it.
struct ProtocolEvent {
    struct Started {
        UtcTime at;
        friend bool operator==(const Started&, const Started&) = default;
    };
    struct StepStarted {
        UtcTime at;
        std::size_t step_index = 0;
        std::string step_label;
        friend bool operator==(const StepStarted&, const StepStarted&) = default;
    };
    struct WaitingAck {
        UtcTime at;
        std::size_t step_index = 0;
        std::string message;
        friend bool operator==(const WaitingAck&, const WaitingAck&) = default;
    };
    struct AckConfirmed {
        UtcTime at;
        std::size_t step_index = 0;
        friend bool operator==(const AckConfirmed&, const AckConfirmed&) = default;
    };
    struct TempSample {
        UtcTime at;
        double temp_c = 0.0;
        bool heater_on = false;
        friend bool operator==(const TempSample&, const TempSample&) = default;
    };
    struct StepFinished {
        UtcTime at;
        std::size_t step_index = 0;
        friend bool operator==(const StepFinished&, const StepFinished&) = default;
    };
    struct StepSkipped {
        UtcTime at;
        std::size_t step_index = 0;
        friend bool operator==(const StepSkipped&, const StepSkipped&) = default;
    };
    struct Finished {
        UtcTime at;
        friend bool operator==(const Finished&, const Finished&) = default;
    };
    struct Aborted {
        UtcTime at;
        std::string reason;
        friend bool operator==(const Aborted&, const Aborted&) = default;
    };
    // Never recorded by this system; read from files and shown.
    struct Error {
        UtcTime at;
        std::string message;
        friend bool operator==(const Error&, const Error&) = default;
    };

    using Value = std::variant<Started, StepStarted, WaitingAck, AckConfirmed, TempSample, StepFinished, StepSkipped,
                               Finished, Aborted, Error>;

    Value value;

    ProtocolEvent() : value(Started{}) {}
    template <class T>
        requires std::is_constructible_v<Value, T&&> && (!std::is_same_v<std::decay_t<T>, ProtocolEvent>)
    ProtocolEvent(T&& v) : value(std::forward<T>(v)) {}

    std::size_t index() const { return value.index(); }
    UtcTime at() const {
        return std::visit([](const auto& e) { return e.at; }, value);
    }
    template <class T>
    const T* get_if() const {
        return std::get_if<T>(&value);
    }

    friend bool operator==(const ProtocolEvent&, const ProtocolEvent&) = default;
};

struct ProtocolRun {
    Uuid id;
    Uuid program_id;
    std::string program_name;
    UtcTime started_at;
    std::optional<UtcTime> finished_at;
    ProtocolStatus status = ProtocolStatus::Running;
    std::vector<ProtocolEvent> events;

    friend bool operator==(const ProtocolRun&, const ProtocolRun&) = default;
};

// What the protocol list shows of a stored protocol; its events are counted, not kept.
struct ProtocolSummary {
    Uuid id;
    std::string program_name;
    UtcTime started_at;
    ProtocolStatus status = ProtocolStatus::Running;
    std::size_t event_count = 0;

    friend bool operator==(const ProtocolSummary&, const ProtocolSummary&) = default;
};

// Closes the protocol of a run that the process did not survive (a kill, a power cut): aborted at the time of its
// last event (at its start when it has none), with the event Aborted carrying the reason at that same time after
// its events as they stand. A protocol that is not running is left as it is.
void close_cut_off(ProtocolRun& run, std::string reason);

// The live protocol of the current run.
class ProtocolLog {
public:
    // A new running protocol with a fresh id, started now, holding the single event Started at that same time.
    static ProtocolLog start(const Uuid& program_id, std::string program_name);

    // Appends an event at the end.
    void push(ProtocolEvent event);
    // Marks the run finished now and appends Finished at that same time.
    void finish();
    // Marks the run aborted now and appends Aborted with the reason at that same time.
    void abort(std::string reason);

    // Read-only: the events only ever grow at the end, which the runner's saves rely on (ProtocolText).
    const ProtocolRun& run() const { return run_; }

private:
    explicit ProtocolLog(ProtocolRun run) : run_(std::move(run)) {}

    ProtocolRun run_;
};

}  // namespace orvo_core

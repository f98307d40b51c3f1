/*
 * Turns a protocol into its JSON text and back. Writing goes through ProtocolText::of, which lays
 * out the events not yet written with write_event and then puts a fresh head around the kept text.
 * Reading goes through read_run: the parser hands the elements of the events list to an
 * EventReader while it runs, and the remaining fields are read from the parsed document
 * afterwards. A faulty event is therefore found early but reported when its field's turn comes.
 * The full reader and the summary reader share this path and differ in whether the events are
 * kept.
 */
#include "orvo_core/src/protocol_json.hpp"

#include <algorithm>
#include <array>
#include <type_traits>

#include "orvo_core/src/rfc3339.hpp"

namespace orvo_core {

namespace {

using Field = JsonContext::Field;
using Event = ProtocolEvent;

// In the order of the ProtocolStatus values, which index this table when writing and are cast from
// its positions when reading.
constexpr std::array<std::string_view, 3> status_keys = {"running", "finished", "aborted"};
// In the order of the alternatives of ProtocolEvent::Value. The same numbers are the cases in
// read_event, so index 4 is written as "temp_sample" and read back by case 4. A new kind has to
// take the same place in all three.
constexpr std::array<std::string_view, 10> event_kinds = {
    "started",       "step_started", "waiting_ack", "ack_confirmed", "temp_sample",
    "step_finished", "step_skipped", "finished",    "aborted",       "error"};

void write_event(JsonWriter& w, const Event& event) {
    w.begin_object();
    w.key("kind");
    w.string(event_kinds[event.index()]);
    // Started and Finished match no branch below, as their time is all they carry.
    std::visit(
        [&](const auto& e) {
            using T = std::decay_t<decltype(e)>;
            w.key("at");
            w.string(format_rfc3339(e.at));
            if constexpr (std::is_same_v<T, Event::StepStarted>) {
                w.key("step_index");
                w.integer(e.step_index);
                w.key("step_label");
                w.string(e.step_label);
            } else if constexpr (std::is_same_v<T, Event::WaitingAck>) {
                w.key("step_index");
                w.integer(e.step_index);
                w.key("message");
                w.string(e.message);
            } else if constexpr (std::is_same_v<T, Event::AckConfirmed> || std::is_same_v<T, Event::StepFinished> ||
                                 std::is_same_v<T, Event::StepSkipped>) {
                w.key("step_index");
                w.integer(e.step_index);
            } else if constexpr (std::is_same_v<T, Event::TempSample>) {
                w.key("temp_c");
                // Throws for a number that is not finite, when the opening of the object and
                // several keys are already in the text. ProtocolText::of takes them back out.
                w.number(e.temp_c);
                w.key("heater_on");
                w.boolean(e.heater_on);
            } else if constexpr (std::is_same_v<T, Event::Aborted>) {
                w.key("reason");
                w.string(e.reason);
            } else if constexpr (std::is_same_v<T, Event::Error>) {
                w.key("message");
                w.string(e.message);
            }
        },
        event.value);
    w.end_object();
}

// Reads the payload of one event kind: "at" first, then the kind's own keys in their written order.
template <class T>
Result<Event, JsonError> read_event_payload(const JsonContext& c, const JsonTagged& tagged, std::string_view name,
                                            std::span<const Field> fields,
                                            const std::function<std::optional<JsonError>(T&, std::size_t,
                                                                                         const JsonNode&)>& own) {
    // Filled field by field, and turned into an Event only if the whole record was read without an
    // error.
    T e{};
    auto error = c.read_record(
        *tagged.record, name, fields, fields.size(),
        [&](std::size_t f, const JsonNode& v) {
            // Field 0 is "at" in all the tables of read_event, so `own` is called with 1 or
            // higher.
            if (f == 0) return assign(c.read_time(v), e.at);
            return own(e, f, v);
        },
        tagged.first_item);
    if (error) return err(std::move(*error));
    return Event(std::move(e));
}

Result<Event, JsonError> read_event(const JsonContext& context, const JsonNode& node) {
    // Settles the kind before any payload is read; an unknown or repeated kind ends here. What
    // follows uses the context that came back with the tag, not the one passed in.
    auto tagged = context.read_tagged(node, "internally tagged enum ProtocolEvent", "kind", event_kinds);
    if (!tagged.ok()) return err(std::move(tagged).error());
    const JsonContext& c = tagged->context;
    const JsonTagged& p = tagged.value();

    // The position in a table is the number `f` that the payload readers below receive, so
    // reordering a table means changing them too. In step_started, 1 is the index and 2 the label.
    // The flag marks a field that must be present.
    static constexpr Field at_only[] = {{"at", true}};
    static constexpr Field step_started[] = {{"at", true}, {"step_index", true}, {"step_label", true}};
    static constexpr Field waiting_ack[] = {{"at", true}, {"step_index", true}, {"message", true}};
    static constexpr Field step_only[] = {{"at", true}, {"step_index", true}};
    static constexpr Field temp_sample[] = {{"at", true}, {"temp_c", true}, {"heater_on", true}};
    static constexpr Field aborted[] = {{"at", true}, {"reason", true}};
    static constexpr Field error[] = {{"at", true}, {"message", true}};

    // Shared by the five kinds that have a step_index; the event type is deduced at each use.
    auto index = [&](auto& e, const JsonNode& v) { return assign(c.read_usize(v), e.step_index); };

    switch (tagged->variant) {
        case 0:
            return read_event_payload<Event::Started>(c, p, "struct Started", at_only,
                                                      [](auto&, std::size_t, const JsonNode&) {
                                                          return std::optional<JsonError>{};
                                                      });
        case 1:
            return read_event_payload<Event::StepStarted>(
                c, p, "struct StepStarted", step_started, [&](auto& e, std::size_t f, const JsonNode& v) {
                    return f == 1 ? index(e, v) : assign(c.read_string(v), e.step_label);
                });
        case 2:
            return read_event_payload<Event::WaitingAck>(
                c, p, "struct WaitingAck", waiting_ack, [&](auto& e, std::size_t f, const JsonNode& v) {
                    return f == 1 ? index(e, v) : assign(c.read_string(v), e.message);
                });
        case 3:
            // With "at" already taken, step_index is the one field left, so the field number need
            // not be looked at.
            return read_event_payload<Event::AckConfirmed>(
                c, p, "struct AckConfirmed", step_only,
                [&](auto& e, std::size_t, const JsonNode& v) { return index(e, v); });
        case 4:
            return read_event_payload<Event::TempSample>(
                c, p, "struct TempSample", temp_sample, [&](auto& e, std::size_t f, const JsonNode& v) {
                    return f == 1 ? assign(c.read_f64(v), e.temp_c) : assign(c.read_bool(v), e.heater_on);
                });
        case 5:
            return read_event_payload<Event::StepFinished>(
                c, p, "struct StepFinished", step_only,
                [&](auto& e, std::size_t, const JsonNode& v) { return index(e, v); });
        case 6:
            return read_event_payload<Event::StepSkipped>(
                c, p, "struct StepSkipped", step_only,
                [&](auto& e, std::size_t, const JsonNode& v) { return index(e, v); });
        case 7:
            return read_event_payload<Event::Finished>(c, p, "struct Finished", at_only,
                                                       [](auto&, std::size_t, const JsonNode&) {
                                                           return std::optional<JsonError>{};
                                                       });
        case 8:
            return read_event_payload<Event::Aborted>(
                c, p, "struct Aborted", aborted,
                [&](auto& e, std::size_t, const JsonNode& v) { return assign(c.read_string(v), e.reason); });
        // Reached for 9, "error", since read_tagged has already refused names outside the table.
        default:
            return read_event_payload<Event::Error>(
                c, p, "struct Error", error,
                [&](auto& e, std::size_t, const JsonNode& v) { return assign(c.read_string(v), e.message); });
    }
}

// The events of a protocol, read one by one as the file is read rather than held as a tree first: the elements
// of the "events" array, which is the root's member of that name or, in the positional form, its seventh
// element. Only the first such array counts; the record reader stops at a second "events" as a duplicate before
// it would matter. Reading of the events stops at the first faulty one, whose error the record reader reports
// when it reaches the "events" field, so errors come in the same order as from a whole tree.
class EventReader final : public JsonElementSink {
public:
    // `keep`: where the events go; nothing to only count them.
    EventReader(std::string_view text, std::vector<Event>* keep) : context_(text), keep_(keep) {}

    // The depth check keeps out lists of that name further down, as in "x":{"events":[1]}. A null
    // key means that the parent is an array, where index 6 is the seventh element.
    bool takes(std::size_t depth, const std::string* key, std::size_t index) override {
        return depth == 1 && (key != nullptr ? *key == "events" : index == 6);
    }

    void element(std::size_t array, const JsonNode& node) override {
        if (array != 0) return;
        // Counts on past a faulty event. That does no harm, as read_run fails once an error is
        // held and the count is then not used.
        ++count_;
        if (error_) return;
        auto event = read_event(context_, node);
        if (!event.ok()) {
            error_ = std::move(event).error();
        } else if (keep_ != nullptr) {
            keep_->push_back(std::move(event).value());
        }
    }

    // The parser may have to begin the text again. Without this reset, a list of 2 events read
    // twice would count and keep 4.
    void restart() override {
        count_ = 0;
        error_.reset();
        if (keep_ != nullptr) keep_->clear();
    }

    std::size_t count() const { return count_; }
    const std::optional<JsonError>& error() const { return error_; }

private:
    JsonContext context_;
    // Not owned: it points at the events of the caller's run, which has to outlive this reader.
    std::vector<Event>* keep_;
    std::size_t count_ = 0;
    std::optional<JsonError> error_;
};

// Reads the whole text into `run` but for its events, which `events` takes as the text is read.
std::optional<JsonError> read_run(std::string_view text, ProtocolRun& run, EventReader& events) {
    // The events are read during this call, before id or status are looked at. A syntax error
    // anywhere in the text returns here and so takes precedence over faults in events or fields.
    auto doc = parse_json_document(text, events);
    if (!doc.ok()) return std::move(doc).error();
    const JsonContext c(text);

    static constexpr Field fields[] = {{"id", true},         {"program_id", true}, {"program_name", true},
                                       {"started_at", true}, {"finished_at", false}, {"status", true},
                                       {"events", true}};
    return c.read_record(doc.value(), "struct ProtocolRun", fields, 7, [&](std::size_t f, const JsonNode& v)
                                                                          -> std::optional<JsonError> {
        switch (f) {
            case 0:
                return assign(c.read_uuid(v), run.id);
            case 1:
                return assign(c.read_uuid(v), run.program_id);
            case 2:
                return assign(c.read_string(v), run.program_name);
            case 3:
                return assign(c.read_time(v), run.started_at);
            case 4:
                // A null reads like a missing field: the run has no finish time.
                return read_optional(v, run.finished_at, [&](const JsonNode& n) { return c.read_time(n); });
            case 5: {
                auto index = c.read_unit_enum(v, "ProtocolStatus", status_keys, /*accept_index=*/false);
                if (!index.ok()) return std::move(index).error();
                run.status = static_cast<ProtocolStatus>(index.value());
                return std::nullopt;
            }
            default:
                // The elements have already gone to the EventReader, so what is left to check is
                // that the value is a list at all, and then to report the first fault kept from
                // it.
                if (v.type != JsonNode::Type::Array) return c.invalid_type(v, "a sequence");
                return events.error();
        }
    });
}

}  // namespace

std::string_view protocol_status_key(ProtocolStatus status) {
    return status_keys[static_cast<std::size_t>(status)];
}

std::string protocol_to_json(const ProtocolRun& run) { return ProtocolText().of(run); }

std::string ProtocolText::of(const ProtocolRun& run) {
    // Another id, or fewer events than were written, means that the kept text does not belong to
    // this run. A change inside an event already written is not noticed here.
    if (run.id != id_ || run.events.size() < written_) {
        id_ = run.id;
        written_ = 0;
        events_.clear();
    }
    // About 120 bytes per event (a temperature sample), so the text is seldom copied as it grows.
    const std::size_t expected = 128 * run.events.size();
    // Room at least doubles when it runs out. With 1280 bytes reserved and 11 events, 1408 are
    // expected and 2560 reserved, so the following saves append without copying.
    if (events_.capacity() < expected) events_.reserve(std::max(expected, 2 * events_.capacity()));
    // Made anew in each call, so a write that failed halfway leaves no open object behind in the
    // writer. It starts two levels deep, inside the root object and its list, and is told whether
    // values already stand before the next one.
    JsonWriter items(events_, 2, written_ > 0);
    // written_ moves on only after write_event has returned. With 5 events kept and 7 in the run,
    // events 5 and 6 are laid out; if event 6 throws, event 5 stays counted.
    for (; written_ < run.events.size(); ++written_) {
        // An event that cannot be written (a number that is not finite) leaves no half of itself behind, so the
        // kept text stays the layout of exactly the first written_ events.
        const std::size_t kept = events_.size();
        try {
            write_event(items, run.events[written_]);
        } catch (...) {
            events_.resize(kept);
            throw;
        }
    }

    // The head is written afresh each time because the finish time and status change while the
    // kept events do not.
    std::string out;
    out.reserve(512 + events_.size());
    JsonWriter w(out);
    w.begin_object();
    w.key("id");
    w.string(run.id.to_string());
    w.key("program_id");
    w.string(run.program_id.to_string());
    w.key("program_name");
    w.string(run.program_name);
    w.key("started_at");
    w.string(format_rfc3339(run.started_at));
    if (run.finished_at) {
        w.key("finished_at");
        w.string(format_rfc3339(*run.finished_at));
    }
    w.key("status");
    w.string(protocol_status_key(run.status));
    w.key("events");
    w.begin_array();
    w.laid_out(events_);
    w.end_array();
    w.end_object();
    return out;
}

Result<ProtocolRun, JsonError> protocol_from_json(std::string_view text) {
    ProtocolRun run;
    EventReader events(text, &run.events);
    if (auto e = read_run(text, run, events)) return err(std::move(*e));
    return run;
}

Result<ProtocolSummary, JsonError> protocol_summary_from_json(std::string_view text) {
    ProtocolRun run;
    // With nowhere to keep them, the events still pass through read_event, so the same faults are
    // found. run.events stays empty, which is why the number comes from the reader.
    EventReader events(text, nullptr);
    if (auto e = read_run(text, run, events)) return err(std::move(*e));
    return ProtocolSummary{std::move(run.id), std::move(run.program_name), run.started_at, run.status,
                           events.count()};
}

}  // namespace orvo_core

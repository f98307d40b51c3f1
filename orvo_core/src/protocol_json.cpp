#include "orvo_core/src/protocol_json.hpp"

#include <array>
#include <type_traits>

#include <nlohmann/json.hpp>

#include "orvo_core/src/rfc3339.hpp"

namespace orvo_core {

namespace {

using ojson = nlohmann::ordered_json;
using Field = JsonContext::Field;
using Event = ProtocolEvent;

constexpr std::array<std::string_view, 3> status_keys = {"running", "finished", "aborted"};
constexpr std::array<std::string_view, 10> event_kinds = {
    "started",       "step_started", "waiting_ack", "ack_confirmed", "temp_sample",
    "step_finished", "step_skipped", "finished",    "aborted",       "error"};

ojson event_to_json(const Event& event) {
    ojson j = ojson::object();
    j["kind"] = std::string(event_kinds[event.index()]);
    std::visit(
        [&](const auto& e) {
            using T = std::decay_t<decltype(e)>;
            j["at"] = format_rfc3339(e.at);
            if constexpr (std::is_same_v<T, Event::StepStarted>) {
                j["step_index"] = e.step_index;
                j["step_label"] = e.step_label;
            } else if constexpr (std::is_same_v<T, Event::WaitingAck>) {
                j["step_index"] = e.step_index;
                j["message"] = e.message;
            } else if constexpr (std::is_same_v<T, Event::AckConfirmed> || std::is_same_v<T, Event::StepFinished> ||
                                 std::is_same_v<T, Event::StepSkipped>) {
                j["step_index"] = e.step_index;
            } else if constexpr (std::is_same_v<T, Event::TempSample>) {
                j["temp_c"] = e.temp_c;
                j["heater_on"] = e.heater_on;
            } else if constexpr (std::is_same_v<T, Event::Aborted>) {
                j["reason"] = e.reason;
            } else if constexpr (std::is_same_v<T, Event::Error>) {
                j["message"] = e.message;
            }
        },
        event.value);
    return j;
}

// Reads the payload of one event kind: "at" first, then the kind's own keys in their written order.
template <class T>
Result<Event, JsonError> read_event_payload(const JsonContext& c, const JsonTagged& tagged, std::string_view name,
                                            std::span<const Field> fields,
                                            const std::function<std::optional<JsonError>(T&, std::size_t,
                                                                                         const JsonNode&)>& own) {
    T e{};
    auto error = c.read_record(
        *tagged.record, name, fields, fields.size(),
        [&](std::size_t f, const JsonNode& v) {
            if (f == 0) return assign(c.read_time(v), e.at);
            return own(e, f, v);
        },
        tagged.first_item);
    if (error) return err(std::move(*error));
    return Event(std::move(e));
}

Result<Event, JsonError> read_event(const JsonContext& context, const JsonNode& node) {
    auto tagged = context.read_tagged(node, "internally tagged enum ProtocolEvent", "kind", event_kinds);
    if (!tagged.ok()) return err(std::move(tagged).error());
    const JsonContext& c = tagged->context;
    const JsonTagged& p = tagged.value();

    static constexpr Field at_only[] = {{"at", true}};
    static constexpr Field step_started[] = {{"at", true}, {"step_index", true}, {"step_label", true}};
    static constexpr Field waiting_ack[] = {{"at", true}, {"step_index", true}, {"message", true}};
    static constexpr Field step_only[] = {{"at", true}, {"step_index", true}};
    static constexpr Field temp_sample[] = {{"at", true}, {"temp_c", true}, {"heater_on", true}};
    static constexpr Field aborted[] = {{"at", true}, {"reason", true}};
    static constexpr Field error[] = {{"at", true}, {"message", true}};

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
        default:
            return read_event_payload<Event::Error>(
                c, p, "struct Error", error,
                [&](auto& e, std::size_t, const JsonNode& v) { return assign(c.read_string(v), e.message); });
    }
}

}  // namespace

std::string_view protocol_status_key(ProtocolStatus status) {
    return status_keys[static_cast<std::size_t>(status)];
}

std::string protocol_to_json(const ProtocolRun& run) {
    ojson j = ojson::object();
    j["id"] = run.id.to_string();
    j["program_id"] = run.program_id.to_string();
    j["program_name"] = run.program_name;
    j["started_at"] = format_rfc3339(run.started_at);
    if (run.finished_at) j["finished_at"] = format_rfc3339(*run.finished_at);
    j["status"] = std::string(protocol_status_key(run.status));
    ojson events = ojson::array();
    for (const Event& e : run.events) events.push_back(event_to_json(e));
    j["events"] = std::move(events);
    return write_pretty_json(j);
}

Result<ProtocolRun, JsonError> protocol_from_json(std::string_view text) {
    auto doc = parse_json_document(text);
    if (!doc.ok()) return err(std::move(doc).error());
    const JsonContext c(text);

    static constexpr Field fields[] = {{"id", true},         {"program_id", true}, {"program_name", true},
                                       {"started_at", true}, {"finished_at", false}, {"status", true},
                                       {"events", true}};
    ProtocolRun run;
    auto e = c.read_record(doc.value(), "struct ProtocolRun", fields, 7, [&](std::size_t f, const JsonNode& v)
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
                return read_optional(v, run.finished_at, [&](const JsonNode& n) { return c.read_time(n); });
            case 5: {
                auto index = c.read_unit_enum(v, "ProtocolStatus", status_keys, /*accept_index=*/false);
                if (!index.ok()) return std::move(index).error();
                run.status = static_cast<ProtocolStatus>(index.value());
                return std::nullopt;
            }
            default: {
                if (v.type != JsonNode::Type::Array) return c.invalid_type(v, "a sequence");
                run.events.clear();
                run.events.reserve(v.items.size());
                for (const JsonNode& item : v.items) {
                    auto event = read_event(c, item);
                    if (!event.ok()) return std::move(event).error();
                    run.events.push_back(std::move(event).value());
                }
                return std::nullopt;
            }
        }
    });
    if (e) return err(std::move(*e));
    return run;
}

}  // namespace orvo_core

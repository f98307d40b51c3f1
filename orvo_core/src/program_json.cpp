/*
 * Turns a Program into its JSON file text and builds one back from such text. Writing goes
 * straight from the record into one string, with the keys in a fixed order. Reading first parses
 * the whole text into a node tree, then walks it: the program's fields, then each item of "steps",
 * where the tag picks the kind and the kind picks the payload reader. Payload readers start from a
 * default-constructed struct, so an absent optional key keeps that struct's initial value. The
 * first error travels up and ends the whole read.
 */
#include "orvo_core/src/program_json.hpp"

#include "orvo_core/src/rfc3339.hpp"

namespace orvo_core {

namespace {

using Field = JsonContext::Field;

Result<TimeUnit, JsonError> read_time_unit(const JsonContext& c, const JsonNode& node) {
    // The index found in time_unit_keys becomes the enum value by a plain cast, so that table and
    // TimeUnit must keep the same order: "hours" is entry 2 and gives TimeUnit::Hours. A number is
    // taken as the index itself, so 0 reads as seconds.
    auto index = c.read_unit_enum(node, "TimeUnit", time_unit_keys, /*accept_index=*/true);
    if (!index.ok()) return err(std::move(index).error());
    return static_cast<TimeUnit>(index.value());
}

Result<MarkerStep, JsonError> read_marker(const JsonContext& c, const JsonNode& payload, std::size_t first) {
    static constexpr Field fields[] = {{"notify", false}, {"note", false}};
    MarkerStep m;
    auto e = c.read_record(payload, "struct MarkerStep", fields, 0, [&](std::size_t f, const JsonNode& v) {
        // f is the position in the table above. A null "notify" is an error, while a null "note"
        // leaves the optional empty.
        if (f == 0) return assign(c.read_bool(v), m.notify);
        return read_optional(v, m.note, [&](const JsonNode& n) { return c.read_string(n); });
    }, first);
    if (e) return err(std::move(*e));
    return m;
}

Result<RampStep, JsonError> read_ramp(const JsonContext& c, const JsonNode& payload, std::size_t first) {
    // The switch below receives positions in this table, so reordering one means reordering the
    // other. The array form follows the same order: ["heat",300,null,10,"hours",true] gives target
    // 300, no rate, duration 10, hours, notify on.
    static constexpr Field fields[] = {
        {"target_c", true}, {"rate_c_per_min", false}, {"duration_min", false}, {"time_unit", false},
        {"notify", false}};
    RampStep r;
    auto f64 = [&](const JsonNode& n) { return c.read_f64(n); };
    auto e = c.read_record(payload, "struct RampStep", fields, 3, [&](std::size_t f, const JsonNode& v) {
        switch (f) {
            case 0:
                return assign(c.read_f64(v), r.target_c);
            case 1:
                return read_optional(v, r.rate_c_per_min, f64);
            case 2:
                return read_optional(v, r.duration_min, f64);
            case 3:
                return assign(read_time_unit(c, v), r.time_unit);
            default:
                return assign(c.read_bool(v), r.notify);
        }
    }, first);
    if (e) return err(std::move(*e));
    return r;
}

Result<HoldStep, JsonError> read_hold(const JsonContext& c, const JsonNode& payload, std::size_t first) {
    static constexpr Field fields[] = {{"duration_min", true}, {"time_unit", false}, {"notify", false}};
    HoldStep h;
    auto e = c.read_record(payload, "struct HoldStep", fields, 1, [&](std::size_t f, const JsonNode& v) {
        switch (f) {
            case 0:
                return assign(c.read_f64(v), h.duration_min);
            case 1:
                return assign(read_time_unit(c, v), h.time_unit);
            default:
                return assign(c.read_bool(v), h.notify);
        }
    }, first);
    if (e) return err(std::move(*e));
    return h;
}

Result<Step, JsonError> read_step(const JsonContext& context, const JsonNode& node) {
    auto tagged = context.read_tagged(node, "internally tagged enum Step", "type", step_kind_keys);
    if (!tagged.ok()) return err(std::move(tagged).error());
    const JsonContext& c = tagged->context;
    const JsonNode& payload = *tagged->record;
    // In the array form the tag stands before the payload values. Handing this start position on
    // keeps ["heat",300] from offering "heat" as target_c.
    const std::size_t first = tagged->first_item;
    switch (static_cast<StepKind>(tagged->variant)) {
        case StepKind::Start:
        case StepKind::End: {
            auto m = read_marker(c, payload, first);
            if (!m.ok()) return err(std::move(m).error());
            // Start and end share one payload type, so the tag index, 0 or 4, still has to choose
            // the factory.
            return tagged->variant == 0 ? Step::start(std::move(m).value()) : Step::end(std::move(m).value());
        }
        case StepKind::Heat:
        case StepKind::Cool: {
            auto r = read_ramp(c, payload, first);
            if (!r.ok()) return err(std::move(r).error());
            // The same choice for ramps: 1 is heat, 3 is cool.
            return tagged->variant == 1 ? Step::heat(std::move(r).value()) : Step::cool(std::move(r).value());
        }
        case StepKind::Hold: {
            auto h = read_hold(c, payload, first);
            if (!h.ok()) return err(std::move(h).error());
            return Step::hold(std::move(h).value());
        }
    }
    // Each of the five kinds returns inside the switch, so a tag index from 0 to 4 does not get
    // here.
    return err(c.invalid_type(node, "internally tagged enum Step"));
}

// One step as the file holds it: "type" first, then the payload's keys; absent optional values are left out.
void write_step(JsonWriter& w, const Step& step) {
    w.begin_object();
    w.key("type");
    w.string(step_kind_key(step.kind()));
    if (const MarkerStep* m = step.as_marker()) {
        w.key("notify");
        w.boolean(m->notify);
        // The test is for presence, not for text: an empty note is written as "" and survives a
        // round trip.
        if (m->note) {
            w.key("note");
            w.string(*m->note);
        }
    } else if (const RampStep* r = step.as_ramp()) {
        w.key("target_c");
        w.number(r->target_c);
        if (r->rate_c_per_min) {
            w.key("rate_c_per_min");
            w.number(*r->rate_c_per_min);
        }
        if (r->duration_min) {
            w.key("duration_min");
            w.number(*r->duration_min);
        }
        // The unit is written beside the figures without converting them: a duration of 10 minutes
        // shown in hours stays "duration_min" 10.0 with "hours".
        w.key("time_unit");
        w.string(time_unit_key(r->time_unit));
        w.key("notify");
        w.boolean(r->notify);
    } else if (const HoldStep* h = step.as_hold()) {
        w.key("duration_min");
        w.number(h->duration_min);
        w.key("time_unit");
        w.string(time_unit_key(h->time_unit));
        w.key("notify");
        w.boolean(h->notify);
    }
    w.end_object();
}

}  // namespace

std::string program_to_json(const Program& program) {
    // The text grows in a local string, so when a number makes the writer throw, the caller gets
    // no half-written document.
    std::string out;
    JsonWriter w(out);
    w.begin_object();
    w.key("id");
    w.string(program.id.to_string());
    w.key("name");
    w.string(program.name);
    w.key("created_at");
    w.string(format_rfc3339(program.created_at));
    w.key("updated_at");
    w.string(format_rfc3339(program.updated_at));
    w.key("steps");
    w.begin_array();
    for (const Step& s : program.steps) write_step(w, s);
    w.end_array();
    w.end_object();
    return out;
}

Result<Program, JsonError> program_from_json(std::string_view text) {
    auto doc = parse_json_document(text);
    if (!doc.ok()) return err(std::move(doc).error());
    const JsonContext c(text);

    static constexpr Field fields[] = {
        {"id", true}, {"name", true}, {"created_at", true}, {"updated_at", true}, {"steps", true}};
    Program p;
    // The return type is spelled out because the branches return different types (an optional
    // error, a bare error, nullopt), from which none could be deduced.
    auto e = c.read_record(doc.value(), "struct Program", fields, 5, [&](std::size_t f, const JsonNode& v)
                                                                         -> std::optional<JsonError> {
        switch (f) {
            case 0:
                return assign(c.read_uuid(v), p.id);
            case 1:
                return assign(c.read_string(v), p.name);
            case 2:
                return assign(c.read_time(v), p.created_at);
            case 3:
                return assign(c.read_time(v), p.updated_at);
            default: {
                if (v.type != JsonNode::Type::Array) return c.invalid_type(v, "a sequence");
                p.steps.clear();
                p.steps.reserve(v.items.size());
                for (const JsonNode& item : v.items) {
                    auto step = read_step(c, item);
                    // One unreadable step gives up the program, including the steps already read.
                    if (!step.ok()) return std::move(step).error();
                    p.steps.push_back(std::move(step).value());
                }
                return std::nullopt;
            }
        }
    });
    if (e) return err(std::move(*e));
    return p;
}

}  // namespace orvo_core

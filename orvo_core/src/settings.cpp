/*
 * Moves the application settings between memory and a small JSON file in the data root. Loading
 * reads the text, parses it over a set of defaults, limits the speed and puts in the caller's
 * root; an error on the way is dropped in favour of the defaults. Saving goes the other way and
 * reports its errors, wrapped by whether the file system or the JSON conversion failed.
 */
#include "orvo_core/src/settings.hpp"

#include <cmath>

#include <nlohmann/json.hpp>

#include "orvo_core/src/json_text.hpp"

namespace orvo_core {

namespace {

using Field = JsonContext::Field;

constexpr const char* settings_file = "settings.json";

}  // namespace

// std::fmax returns the other argument when one is NaN, so NaN becomes 1 here; with the two calls
// swapped it would become 100. 0.5 gives 1 and 100.5 gives 100.
double limit_sim_speed(double speed) { return std::fmin(std::fmax(speed, min_sim_speed), max_sim_speed); }

std::string SettingsError::text() const {
    if (const Io* io = get_if<Io>()) return "IO-Fehler: " + io->error.text();
    return "JSON-Fehler: " + std::get<Json>(value).error.text();
}

std::optional<std::string> SettingsError::cause_text() const {
    if (const Io* io = get_if<Io>()) return io->error.text();
    return std::get<Json>(value).error.text();
}

std::string SettingsError::debug() const {
    if (const Io* io = get_if<Io>()) return "Io(" + io->error.text() + ")";
    return "Json(" + std::get<Json>(value).error.text() + ")";
}

Result<std::string, JsonError> settings_to_json(const AppSettings& settings) {
    const std::string& root = settings.data_root.native();
    if (!is_valid_utf8(root)) return err(JsonError{"path contains invalid UTF-8 characters"});
    // The ordered type keeps keys as inserted, so these assignments fix the key order in the file.
    nlohmann::ordered_json j = nlohmann::ordered_json::object();
    j["sim_speed"] = settings.sim_speed;
    j["data_root"] = root;
    nlohmann::ordered_json display = nlohmann::ordered_json::object();
    display["width_px"] = settings.display.width_px;
    display["height_px"] = settings.display.height_px;
    j["display"] = std::move(display);
    // The speed is not limited before writing, so a NaN ends here as an error.
    return json_file_text([&] { return write_pretty_json(j); });
}

Result<AppSettings, JsonError> settings_from_json(std::string_view text, const std::filesystem::path& data_root) {
    auto doc = parse_json_document(text);
    if (!doc.ok()) return err(std::move(doc).error());
    const JsonContext c(text);

    // An entry's position is the index handed to the callback and its place in the array form, so
    // reordering entries means changing the switch too.
    static constexpr Field fields[] = {{"sim_speed", false}, {"data_root", false}, {"display", false}};
    static constexpr Field display_fields[] = {{"width_px", true}, {"height_px", true}};
    // Starts from the defaults, so a key that is left out keeps its value: {"sim_speed": 25} still
    // gives 1024 by 800.
    AppSettings s;
    auto e = c.read_record(doc.value(), "struct AppSettings", fields, 0, [&](std::size_t f, const JsonNode& v)
                                                                             -> std::optional<JsonError> {
        switch (f) {
            case 0:
                return assign(c.read_f64(v), s.sim_speed);
            case 1: {
                // Read for its form only: the settings always live in the directory they were loaded from.
                if (v.type != JsonNode::Type::String) return c.invalid_type(v, "path string");
                return std::nullopt;
            }
            default:
                return c.read_record(v, "struct DisplaySettings", display_fields, 2,
                                     [&](std::size_t g, const JsonNode& w) {
                                         return g == 0 ? assign(c.read_u32(w), s.display.width_px)
                                                       : assign(c.read_u32(w), s.display.height_px);
                                     });
        }
    });
    // Fields read before the error are already in s; returning here drops them with it.
    if (e) return err(std::move(*e));
    s.sim_speed = limit_sim_speed(s.sim_speed);
    s.data_root = data_root;
    return s;
}

AppSettings AppSettings::load_or_default(const std::filesystem::path& data_root) {
    AppSettings defaults;
    defaults.data_root = data_root;
    auto text = read_text_file(data_root / settings_file, max_settings_file_bytes);
    if (!text.ok()) return defaults;
    auto settings = settings_from_json(text.value(), data_root);
    if (!settings.ok()) return defaults;
    return std::move(settings).value();
}

Result<void, SettingsError> AppSettings::save() const {
    const std::filesystem::path path = data_root / settings_file;
    // With an empty root the path is plain "settings.json" in the working directory, and there is
    // no directory to make.
    if (!data_root.empty()) {
        if (auto made = make_directories(data_root); !made.ok()) {
            return err(SettingsError::Io{std::move(made).error()});
        }
    }
    // The text is complete before the file is touched, so a failed conversion leaves the previous
    // file as it was. The directory made above stays.
    auto text = settings_to_json(*this);
    if (!text.ok()) return err(SettingsError::Json{std::move(text).error()});
    if (auto written = write_text_file(path, text.value(), max_settings_file_bytes); !written.ok()) {
        return err(SettingsError::Io{std::move(written).error()});
    }
    return {};
}

}  // namespace orvo_core

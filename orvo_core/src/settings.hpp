#pragma once
// The application settings and their file "settings.json" in the data root. Reading never fails: a missing,
// unreadable or malformed file gives the defaults.

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

#include "orvo_core/src/file_io.hpp"
#include "orvo_core/src/json_error.hpp"
#include "orvo_core/src/result.hpp"

namespace orvo_core {

// The design size of the window.
struct DisplaySettings {
    std::uint32_t width_px = 1024;
    std::uint32_t height_px = 800;

    friend bool operator==(const DisplaySettings&, const DisplaySettings&) = default;
};

// The failure of saving the settings, carrying its cause.
class SettingsError {
public:
    // "IO-Fehler: {}"
    struct Io {
        IoError error;
        friend bool operator==(const Io&, const Io&) = default;
    };
    // "JSON-Fehler: {}"
    struct Json {
        JsonError error;
        friend bool operator==(const Json&, const Json&) = default;
    };

    using Value = std::variant<Io, Json>;

    SettingsError() : value(Io{}) {}
    SettingsError(Io e) : value(std::move(e)) {}
    SettingsError(Json e) : value(std::move(e)) {}

    Value value;

    template <class T>
    const T* get_if() const {
        return std::get_if<T>(&value);
    }

    // The German display text, e.g. "IO-Fehler: Permission denied (os error 13)".
    std::string text() const;
    // The text of the wrapped error.
    std::optional<std::string> cause_text() const;
    // The variant name with its content, e.g. "Io(Permission denied (os error 13))".
    std::string debug() const;

    friend bool operator==(const SettingsError&, const SettingsError&) = default;
};

// The largest settings file that is read, and so the largest written: the settings are about 100 bytes.
inline constexpr std::size_t max_settings_file_bytes = std::size_t{64} << 10;

// The range of the simulation speed: that of the settings page's slider.
inline constexpr double min_sim_speed = 1.0;
inline constexpr double max_sim_speed = 100.0;

// The speed kept within that range; a value that is not a number gives the lowest speed.
double limit_sim_speed(double speed);

struct AppSettings {
    // How many times faster than real time the simulated kiln runs, within min_sim_speed … max_sim_speed.
    double sim_speed = 10.0;
    // The data root; after loading always the directory the settings were loaded from.
    std::filesystem::path data_root = "data";
    DisplaySettings display;

    // The settings of "settings.json" in `data_root`, or the defaults when the file is missing, unreadable or
    // malformed (a failure anywhere discards the whole file). `data_root` is set to the given root either way.
    static AppSettings load_or_default(const std::filesystem::path& data_root);

    // Writes "settings.json" into `data_root`, creating the directory when missing.
    Result<void, SettingsError> save() const;

    friend bool operator==(const AppSettings&, const AppSettings&) = default;
};

// The file text of the settings; fails for a data root that is not valid UTF-8.
Result<std::string, JsonError> settings_to_json(const AppSettings& settings);

// Reads a file text; `data_root` of the result is the given root, whatever the text says. A speed outside the
// slider's range (a hand-edited file) is brought into it.
Result<AppSettings, JsonError> settings_from_json(std::string_view text, const std::filesystem::path& data_root);

}  // namespace orvo_core

#include "orvo_deploy/src/installed.hpp"

#include <nlohmann/json.hpp>

#include "orvo_core/src/file_io.hpp"
#include "orvo_core/src/rfc3339.hpp"
#include "orvo_deploy/src/json_read.hpp"
#include "orvo_deploy/src/text.hpp"

namespace orvo_deploy {

namespace {

using nlohmann::json;

constexpr const char* entry_keys[] = {"branch", "revision", "short_revision", "subject", "applied_at"};

std::optional<InstalledVersion> entry_from_values(const json* values[5]) {
    for (int i = 0; i < 5; ++i) {
        if (values[i] == nullptr || !values[i]->is_string()) return std::nullopt;
    }
    auto applied_at = orvo_core::parse_rfc3339(values[4]->get_ref<const std::string&>());
    if (!applied_at) return std::nullopt;
    return InstalledVersion{values[0]->get<std::string>(), values[1]->get<std::string>(),
                            values[2]->get<std::string>(), values[3]->get<std::string>(), *applied_at};
}

// One entry: null for absent, else an object with all five keys or an array of the five values in key order.
// The outer optional is empty when the entry is malformed.
std::optional<std::optional<InstalledVersion>> entry_from_json(const json& value) {
    if (value.is_null()) return std::optional<InstalledVersion>{};
    const json* values[5] = {};
    if (value.is_object()) {
        for (int i = 0; i < 5; ++i) {
            const auto it = value.find(entry_keys[i]);
            if (it != value.end()) values[i] = &*it;
        }
    } else if (value.is_array()) {
        if (value.size() != 5) return std::nullopt;
        for (size_t i = 0; i < 5; ++i) values[i] = &value[i];
    } else {
        return std::nullopt;
    }
    auto entry = entry_from_values(values);
    if (!entry) return std::nullopt;
    return std::optional<InstalledVersion>{std::move(*entry)};
}

nlohmann::ordered_json entry_to_json(const std::optional<InstalledVersion>& entry) {
    if (!entry) return nullptr;
    nlohmann::ordered_json j = nlohmann::ordered_json::object();
    j["branch"] = entry->branch;
    j["revision"] = entry->revision;
    j["short_revision"] = entry->short_revision;
    j["subject"] = entry->subject;
    j["applied_at"] = orvo_core::format_rfc3339(entry->applied_at);
    return j;
}

}  // namespace

InstalledVersion InstalledVersion::from_tag(std::string_view tag) {
    const std::string t(tag);
    return InstalledVersion{"releases", t, t, t, orvo_core::now_utc()};
}

std::string InstalledVersion::summary() const {
    if (branch == "releases") return short_revision;
    if (subject.find(".tar.gz") != std::string::npos) return short_revision;
    return branch + " \u00b7 " + short_revision + " \u00b7 " + subject;
}

std::optional<std::string> read_version_tag(const std::filesystem::path& path) {
    auto text = orvo_core::read_text_file(path);
    if (!text) return std::nullopt;
    const std::string_view tag = trim(text.value());
    if (tag.empty()) return std::nullopt;
    return std::string(tag);
}

std::optional<InstalledVersions> parse_installed_versions(std::string_view text) {
    auto value = parse_json_strict(text);
    if (!value) return std::nullopt;
    const json* app = nullptr;
    const json* system = nullptr;
    if (value->is_object()) {
        if (auto it = value->find("app"); it != value->end()) app = &*it;
        if (auto it = value->find("system"); it != value->end()) system = &*it;
    } else if (value->is_array()) {
        if (value->size() != 2) return std::nullopt;
        app = &(*value)[0];
        system = &(*value)[1];
    } else {
        return std::nullopt;
    }
    InstalledVersions versions;
    if (app) {
        auto entry = entry_from_json(*app);
        if (!entry) return std::nullopt;
        versions.app = std::move(*entry);
    }
    if (system) {
        auto entry = entry_from_json(*system);
        if (!entry) return std::nullopt;
        versions.system = std::move(*entry);
    }
    return versions;
}

orvo_core::Result<std::string, DeployError> installed_versions_text(const InstalledVersions& versions) {
    nlohmann::ordered_json doc = nlohmann::ordered_json::object();
    doc["app"] = entry_to_json(versions.app);
    doc["system"] = entry_to_json(versions.system);
    try {
        return doc.dump(2, ' ', /*ensure_ascii=*/false, nlohmann::ordered_json::error_handler_t::strict);
    } catch (const nlohmann::ordered_json::exception& e) {
        return orvo_core::err(DeployError::Json{e.what()});
    }
}

}  // namespace orvo_deploy

/*
 * Converts the records of installed versions to JSON text and back, and trims and formats the text
 * of the tag files. Parsing hands each field to a callback by its index in a key table, so table
 * and callback must agree on the order. Reading reports failure as an empty optional, never as a
 * half-filled record, while writing JSON returns an error value.
 */
#include "orvo_deploy/src/installed.hpp"

#include <nlohmann/json.hpp>

#include "orvo_core/src/file_io.hpp"
#include "orvo_core/src/json_text.hpp"
#include "orvo_core/src/rfc3339.hpp"
#include "orvo_deploy/src/text.hpp"

namespace orvo_deploy {

namespace {

using orvo_core::JsonContext;
using orvo_core::JsonError;
using orvo_core::JsonNode;
using Field = JsonContext::Field;

// False lets a key be absent, so "{}" parses to two empty entries. Index 0 must stay "app", since
// parse_installed_versions picks the member by it.
constexpr Field file_fields[] = {{"app", false}, {"system", false}};
constexpr Field entry_fields[] = {
    {"branch", true}, {"revision", true}, {"short_revision", true}, {"subject", true}, {"applied_at", true}};

// A present entry: an object with all five keys or an array of the five values in key order.
orvo_core::Result<InstalledVersion, JsonError> read_version(const JsonContext& c, const JsonNode& node) {
    InstalledVersion v;
    // Same order as the first four entry_fields; the pointers lead into v, so each string read
    // lands there directly.
    std::string* const texts[] = {&v.branch, &v.revision, &v.short_revision, &v.subject};
    auto e = c.read_record(node, "struct InstalledVersion", entry_fields, std::size(entry_fields),
                           [&](std::size_t f, const JsonNode& value) -> std::optional<JsonError> {
                               // Fields 0 to 3 are texts; index 4, applied_at, falls through to
                               // the time reader.
                               if (f < std::size(texts)) return orvo_core::assign(c.read_string(value), *texts[f]);
                               return orvo_core::assign(c.read_time(value), v.applied_at);
                           });
    if (e) return orvo_core::err(std::move(*e));
    return v;
}

nlohmann::ordered_json entry_to_json(const std::optional<InstalledVersion>& entry) {
    // Becomes JSON null, so the key is still written.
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
    // The time is taken at each call, so two records made from the same tag can differ in
    // applied_at.
    return InstalledVersion{"releases", t, t, t, orvo_core::now_utc()};
}

std::string InstalledVersion::summary() const {
    if (branch == "releases") return short_revision;
    // Matches anywhere in the subject, so "a.tar.gz.sig" also gives the short revision alone.
    if (subject.find(".tar.gz") != std::string::npos) return short_revision;
    return branch + " \u00b7 " + short_revision + " \u00b7 " + subject;
}

std::optional<std::string> read_version_tag(const std::filesystem::path& path) {
    auto text = orvo_core::read_text_file(path, max_version_record_file_bytes);
    if (!text) return std::nullopt;
    return version_tag_from_text(text.value());
}

std::optional<std::string> version_tag_from_text(std::string_view text) {
    const std::string_view tag = trim(text);
    if (tag.empty()) return std::nullopt;
    return std::string(tag);
}

std::string version_tag_text(std::string_view revision) {
    std::string text(trim(revision));
    text.push_back('\n');
    return text;
}

std::optional<InstalledVersions> parse_installed_versions(std::string_view text) {
    auto document = orvo_core::parse_json_document(text);
    if (!document.ok()) return std::nullopt;
    const JsonContext c(text);
    InstalledVersions versions;
    // The array form needs both entries.
    auto e = c.read_record(document.value(), "struct InstalledVersions", file_fields, std::size(file_fields),
                           [&](std::size_t f, const JsonNode& v) {
                               // null stands for an absent entry.
                               return orvo_core::read_optional(v, f == 0 ? versions.app : versions.system,
                                                               [&](const JsonNode& n) { return read_version(c, n); });
                           });
    // One bad entry discards the other as well, even if that one was read correctly.
    if (e) return std::nullopt;
    return versions;
}

orvo_core::Result<std::string, DeployError> installed_versions_text(const InstalledVersions& versions) {
    nlohmann::ordered_json doc = nlohmann::ordered_json::object();
    doc["app"] = entry_to_json(versions.app);
    doc["system"] = entry_to_json(versions.system);
    try {
        // The strict handler makes dump throw on invalid UTF-8 instead of replacing bytes; the
        // catch below turns that into the Json error.
        return doc.dump(2, ' ', /*ensure_ascii=*/false, nlohmann::ordered_json::error_handler_t::strict);
    } catch (const nlohmann::ordered_json::exception& e) {
        return orvo_core::err(DeployError::Json{e.what()});
    }
}

}  // namespace orvo_deploy

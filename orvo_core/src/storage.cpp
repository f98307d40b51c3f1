/*
 * Reads, writes, lists and deletes JSON record files and reports failures as StorageError values.
 * Both kinds of listing walk the directory through visit_record_files, which creates it first;
 * program listings then drop what cannot be read, while read_protocols gives up at the first bad
 * file. Loads and removals look at the path's metadata before anything else, so a missing record
 * comes out as NotFound instead of an I/O error. Saves lay out the whole text before the write
 * starts, and protocol saves as well as the closing of cut-off runs end in write_protocol, where
 * the status decides the size limit.
 */
#include "orvo_core/src/storage.hpp"

#include <algorithm>
#include <cerrno>
#include <system_error>
#include <unistd.h>

#include <unicode/locid.h>
#include <unicode/unistr.h>

#include "orvo_core/src/json_text.hpp"
#include "orvo_core/src/program_json.hpp"
#include "orvo_core/src/protocol_json.hpp"

namespace orvo_core {

namespace {

namespace fs = std::filesystem;

// The name comes from the id passed in and is not compared with the id inside the file, so the two
// may differ.
fs::path record_path(const fs::path& dir, const Uuid& id) { return dir / (id.to_string() + ".json"); }

// Full Unicode lower-casing (language-neutral), as UTF-8.
std::string lower_case(const std::string& utf8) {
    icu::UnicodeString text = icu::UnicodeString::fromUTF8(utf8);
    // The root locale keeps the order the same on every system; under Turkish rules, for example,
    // "I" would become a dotless "ı".
    text.toLower(icu::Locale::getRoot());
    std::string out;
    text.toUTF8String(out);
    return out;
}

// Obtaining the path's metadata fails when the file does not exist or the directory cannot be searched.
bool metadata_available(const fs::path& path) {
    // The overload with an error code reports failure without throwing. It follows links, so a
    // link whose target is gone counts as missing, while a directory of that name passes and is
    // left for the read or the removal to refuse.
    std::error_code ec;
    (void)fs::status(path, ec);
    return !ec;
}

// Calls `visit` with the path of each record file in listing order, until it returns false: names with the
// extension "json" exactly (a bare ".json" has none). Whatever else the directory holds is passed over.
template <class Visit>
Result<void, StorageError> visit_record_files(const fs::path& dir, const Visit& visit) {
    // Creating the directory first makes a listing on a fresh data root an empty success instead
    // of an error.
    if (auto made = make_directories(dir); !made.ok()) return err(StorageError::Io{std::move(made).error()});
    std::error_code ec;
    fs::directory_iterator it(dir, ec);
    if (ec) return err(StorageError::Io{IoError::from_errno(ec.value())});
    for (const fs::directory_iterator end; it != end; it.increment(ec)) {
        if (ec) break;
        const fs::path& path = it->path();
        // Being stopped by the visitor counts as success. The entry's type is not looked at, so a
        // directory named "e.json" is visited too and fails only when it is read.
        if (path.extension() == ".json" && !visit(path)) return {};
    }
    // A failed increment may leave the iterator equal to `end`, which ends the loop by its
    // condition before the check inside it runs. Without this second check a listing cut short
    // would pass as complete.
    if (ec) return err(StorageError::Io{IoError::from_errno(ec.value())});
    return {};
}

// The paths of the record files in listing order.
Result<std::vector<fs::path>, StorageError> record_files(const fs::path& dir) {
    // The paths are gathered before any file is opened, so files that read_protocols writes back
    // cannot disturb the walk through the same directory.
    std::vector<fs::path> files;
    auto visited = visit_record_files(dir, [&](const fs::path& path) {
        files.push_back(path);
        return true;
    });
    if (!visited.ok()) return err(std::move(visited).error());
    return files;
}

// A program file as the listing takes it: nothing for one that cannot be read or parsed.
std::optional<Program> readable_program(const fs::path& path) {
    // The cause is dropped in both failure cases; a caller that has to report it reads and parses
    // the file itself, as load() does.
    auto text = read_text_file(path, max_program_file_bytes);
    if (!text.ok()) return std::nullopt;
    auto program = program_from_json(text.value());
    if (!program.ok()) return std::nullopt;
    return std::move(program).value();
}

// Writes a protocol's text to `path`, within the limit its status allows.
Result<void, StorageError> write_protocol(const fs::path& path, const ProtocolRun& run, ProtocolText& text) {
    // A protocol that cannot be written (a sample that is not finite) fails here and leaves the previous file.
    auto laid_out = json_file_text([&] { return text.of(run); });
    if (!laid_out.ok()) return err(StorageError::Json{std::move(laid_out).error()});
    // A running protocol may take 16777216 - 4096 = 16773120 bytes, any other status the full
    // 16777216. Closing changes the status before the text is written again, so the closed run may
    // use the reserve.
    const std::size_t limit = run.status == ProtocolStatus::Running
                                  ? max_protocol_file_bytes - protocol_close_reserve_bytes
                                  : max_protocol_file_bytes;
    if (auto written = write_text_file(path, laid_out.value(), limit); !written.ok()) {
        return err(StorageError::Io{std::move(written).error()});
    }
    return {};
}

// Reads every protocol of the directory as the list shows it; with `close_reason`, a running one is closed as
// cut off and written back first.
Result<ProtocolListing, StorageError> read_protocols(const fs::path& dir,
                                                     std::optional<std::string_view> close_reason) {
    auto files = record_files(dir);
    if (!files.ok()) return err(std::move(files).error());

    ProtocolListing listing;
    listing.protocols.reserve(files->size());
    for (const fs::path& path : files.value()) {
        // One protocol that cannot be read or parsed fails the whole listing.
        auto text = read_text_file(path, max_protocol_file_bytes);
        if (!text.ok()) return err(StorageError::Io{std::move(text).error()});
        auto summary = protocol_summary_from_json(text.value());
        if (!summary.ok()) return err(StorageError::Json{std::move(summary).error()});
        // A plain listing passes no reason, so it shows running protocols as running and writes
        // nothing.
        if (close_reason && summary->status == ProtocolStatus::Running) {
            // The same text, read whole this time: one that passed as a summary passes whole.
            auto run = protocol_from_json(text.value());
            if (!run.ok()) return err(StorageError::Json{std::move(run).error()});
            // This changes the run in memory only; the file changes with the write below, which
            // goes to the path just read and not to one made from the run's id.
            close_cut_off(run.value(), std::string(*close_reason));
            // A new ProtocolText for each file, because it keeps what was laid out for one run.
            ProtocolText laid_out;
            if (auto written = write_protocol(path, run.value(), laid_out); !written.ok()) {
                // Only the first failure is kept. The summary stays as it was read, so the list
                // agrees with the file, and the loop goes on to the next protocol.
                if (!listing.unwritten) listing.unwritten = std::move(written).error();
            } else {
                // The summary was taken before the closing, so the values that closing changed are
                // copied over; id, name and start stay the same.
                summary->status = run->status;
                summary->event_count = run->events.size();
            }
        }
        listing.protocols.push_back(std::move(summary).value());
    }
    // Newest start first; protocols with equal starts keep the order in which the directory
    // delivered them.
    std::stable_sort(listing.protocols.begin(), listing.protocols.end(),
                     [](const ProtocolSummary& a, const ProtocolSummary& b) { return a.started_at > b.started_at; });
    return listing;
}

}  // namespace

// The last branch takes what the others leave, which is NotFound. A new alternative of the variant
// needs its own branch here, in cause_text() and in debug().
std::string StorageError::text() const {
    return std::visit(
        [](const auto& e) -> std::string {
            using T = std::decay_t<decltype(e)>;
            if constexpr (std::is_same_v<T, Io>) {
                return "IO-Fehler: " + e.error.text();
            } else if constexpr (std::is_same_v<T, Json>) {
                return "JSON-Fehler: " + e.error.text();
            } else if constexpr (std::is_same_v<T, Validation>) {
                return "Validierung fehlgeschlagen: " + e.error.text();
            } else {
                return "Programm nicht gefunden: " + e.id.to_string();
            }
        },
        value);
}

// NotFound wraps no other error, so there is nothing further down the chain to show.
std::optional<std::string> StorageError::cause_text() const {
    return std::visit(
        [](const auto& e) -> std::optional<std::string> {
            using T = std::decay_t<decltype(e)>;
            if constexpr (std::is_same_v<T, NotFound>) {
                return std::nullopt;
            } else {
                return e.error.text();
            }
        },
        value);
}

// Validation goes through the debug form of its error, while Io and Json wrap the same text that
// text() shows.
std::string StorageError::debug() const {
    return std::visit(
        [](const auto& e) -> std::string {
            using T = std::decay_t<decltype(e)>;
            if constexpr (std::is_same_v<T, Io>) {
                return "Io(" + e.error.text() + ")";
            } else if constexpr (std::is_same_v<T, Json>) {
                return "Json(" + e.error.text() + ")";
            } else if constexpr (std::is_same_v<T, Validation>) {
                return "Validation(" + e.error.debug() + ")";
            } else {
                return "NotFound(" + e.id.to_string() + ")";
            }
        },
        value);
}

std::filesystem::path programs_dir(const std::filesystem::path& data_root) { return data_root / "programs"; }

std::filesystem::path protocols_dir(const std::filesystem::path& data_root) { return data_root / "protocols"; }

// ---- programs

Result<std::vector<Program>, StorageError> ProgramStore::list(const std::filesystem::path& dir) {
    auto files = record_files(dir);
    if (!files.ok()) return err(std::move(files).error());

    // Pairs each program with its sort key, so that a name is lower-cased once and not in each
    // comparison.
    struct Entry {
        std::string key;
        Program program;
    };
    std::vector<Entry> entries;
    for (const fs::path& path : files.value()) {
        // A file that cannot be read or parsed is not a program; the listing goes on without it.
        auto program = readable_program(path);
        if (!program) continue;
        // The key has to be made before the next line moves the program, and its name with it,
        // into the entry.
        std::string key = lower_case(program->name);
        entries.push_back(Entry{std::move(key), std::move(*program)});
    }
    // The keys compare byte by byte, not by the rules of a language: "zement" comes before
    // "ärger", since "z" is 0x7A and "ä" begins with 0xC3.
    std::stable_sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) { return a.key < b.key; });

    std::vector<Program> programs;
    programs.reserve(entries.size());
    for (Entry& e : entries) programs.push_back(std::move(e.program));
    return programs;
}

Result<bool, StorageError> ProgramStore::any_readable(const std::filesystem::path& dir) {
    bool found = false;
    auto visited = visit_record_files(dir, [&](const fs::path& path) {
        found = readable_program(path).has_value();
        // Returning false at the first hit ends the walk, so a later unreadable file cannot set
        // `found` back to false.
        return !found;
    });
    if (!visited.ok()) return err(std::move(visited).error());
    return found;
}

Result<Program, StorageError> ProgramStore::load(const std::filesystem::path& dir, const Uuid& id) {
    const fs::path path = record_path(dir, id);
    // Asked before the read so that a missing record carries its id; a read failure after this
    // point is reported as Io.
    if (!metadata_available(path)) return err(StorageError::NotFound{id});
    auto text = read_text_file(path, max_program_file_bytes);
    if (!text.ok()) return err(StorageError::Io{std::move(text).error()});
    auto program = program_from_json(text.value());
    if (!program.ok()) return err(StorageError::Json{std::move(program).error()});
    return std::move(program).value();
}

Result<void, StorageError> ProgramStore::save(const std::filesystem::path& dir, const Program& program) {
    // Validation comes before the directory is made, so a refused program leaves nothing on disk.
    if (auto valid = validate_program(program); !valid.ok()) {
        return err(StorageError::Validation{std::move(valid).error()});
    }
    if (auto made = make_directories(dir); !made.ok()) return err(StorageError::Io{std::move(made).error()});
    auto text = json_file_text([&] { return program_to_json(program); });
    if (!text.ok()) return err(StorageError::Json{std::move(text).error()});
    // The limit is the one the readers use, so a program that was written can also be read back.
    if (auto written = write_text_file(record_path(dir, program.id), text.value(), max_program_file_bytes);
        !written.ok()) {
        return err(StorageError::Io{std::move(written).error()});
    }
    return {};
}

// The directory is not created here: removing from a missing one gives NotFound and leaves it
// missing.
Result<void, StorageError> ProgramStore::remove(const std::filesystem::path& dir, const Uuid& id) {
    const fs::path path = record_path(dir, id);
    if (!metadata_available(path)) return err(StorageError::NotFound{id});
    // Never a directory of that name; the removal is synced like every write.
    if (auto removed = remove_file(path); !removed.ok()) return err(StorageError::Io{std::move(removed).error()});
    return {};
}

// ---- protocols

Result<std::vector<ProtocolSummary>, StorageError> ProtocolStore::list(const std::filesystem::path& dir) {
    // Without a reason nothing is written back, so `unwritten` stays empty and only the protocols
    // are passed on.
    auto listing = read_protocols(dir, std::nullopt);
    if (!listing.ok()) return err(std::move(listing).error());
    return std::move(listing->protocols);
}

Result<ProtocolListing, StorageError> ProtocolStore::list_closing_cut_off(const std::filesystem::path& dir,
                                                                          std::string_view reason) {
    return read_protocols(dir, reason);
}

Result<ProtocolRun, StorageError> ProtocolStore::load(const std::filesystem::path& dir, const Uuid& id) {
    const fs::path path = record_path(dir, id);
    if (!metadata_available(path)) return err(StorageError::NotFound{id});
    auto text = read_text_file(path, max_protocol_file_bytes);
    if (!text.ok()) return err(StorageError::Io{std::move(text).error()});
    auto run = protocol_from_json(text.value());
    if (!run.ok()) return err(StorageError::Json{std::move(run).error()});
    return std::move(run).value();
}

Result<void, StorageError> ProtocolStore::save(const std::filesystem::path& dir, const ProtocolRun& run) {
    // A fresh ProtocolText holds nothing from earlier saves, so the run is laid out from the
    // beginning. Use the other overload for repeated saves of a growing run.
    ProtocolText text;
    return save(dir, run, text);
}

Result<void, StorageError> ProtocolStore::save(const std::filesystem::path& dir, const ProtocolRun& run,
                                               ProtocolText& text) {
    // Made on each save, so a directory deleted during a run comes back with the next one. Unlike
    // a program, a run is not validated first.
    if (auto made = make_directories(dir); !made.ok()) return err(StorageError::Io{std::move(made).error()});
    return write_protocol(record_path(dir, run.id), run, text);
}

}  // namespace orvo_core

#pragma once
// The program and protocol stores: one JSON file per record, "<id>.json", in the programs and protocols
// directories of the data root. The stores hold no state; every operation works on the files directly, so what
// is on disk is always the truth and nothing is cached.

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "orvo_core/src/file_io.hpp"
#include "orvo_core/src/json_error.hpp"
#include "orvo_core/src/program.hpp"
#include "orvo_core/src/protocol.hpp"
#include "orvo_core/src/result.hpp"
#include "orvo_core/src/uuid.hpp"
#include "orvo_core/src/validation.hpp"

namespace orvo_core {

class ProtocolText;

// The failure of a store operation, each variant carrying its cause.
class StorageError {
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
    // "Validierung fehlgeschlagen: {}"
    struct Validation {
        ValidationError error;
        friend bool operator==(const Validation&, const Validation&) = default;
    };
    // "Programm nicht gefunden: {}" (for protocols too), with the id asked for.
    struct NotFound {
        Uuid id;
        friend bool operator==(const NotFound&, const NotFound&) = default;
    };

    using Value = std::variant<Io, Json, Validation, NotFound>;

    StorageError() : value(NotFound{}) {}
    StorageError(Io e) : value(std::move(e)) {}
    StorageError(Json e) : value(std::move(e)) {}
    StorageError(Validation e) : value(std::move(e)) {}
    StorageError(NotFound e) : value(std::move(e)) {}

    Value value;

    template <class T>
    const T* get_if() const {
        return std::get_if<T>(&value);
    }

    // The German display text, e.g. "IO-Fehler: Permission denied (os error 13)".
    std::string text() const;
    // The text of the wrapped error (the cause chain): set for Io, Json and Validation, nothing for NotFound.
    std::optional<std::string> cause_text() const;
    // The variant name with its content, e.g. "NotFound(6f1c…)".
    std::string debug() const;

    friend bool operator==(const StorageError&, const StorageError&) = default;
};

// The largest program and protocol files that are read, and so the largest written; a larger file is refused like
// any file that cannot be read. Each is well above any real one: a program of a hundred steps is about 12 KiB, the
// protocol of a 200-hour firing about 3.5 MB. A program stays below 32768 characters in each of its texts, which
// is as much as the editor's text inputs hold.
inline constexpr std::size_t max_program_file_bytes = std::size_t{32} << 10;
inline constexpr std::size_t max_protocol_file_bytes = std::size_t{16} << 20;
// The room a running protocol leaves below its limit for being closed (its end time and the event that ends it),
// so that a run cut off when its protocol had reached the limit can still be closed at the next start.
inline constexpr std::size_t protocol_close_reserve_bytes = std::size_t{4} << 10;

// What the first protocol listing of a process found: every protocol, those cut off closed, and the failure to
// write back the first cut-off one that could not be (it is listed as it stands).
struct ProtocolListing {
    std::vector<ProtocolSummary> protocols;
    std::optional<StorageError> unwritten;
};

// The data root joined with "programs" and "protocols".
std::filesystem::path programs_dir(const std::filesystem::path& data_root);
std::filesystem::path protocols_dir(const std::filesystem::path& data_root);

// Programs, one file each. Listing passes over files that cannot be read or parsed.
struct ProgramStore {
    // All readable programs, ordered by their lower-cased name (stable). Creates the directory when missing.
    static Result<std::vector<Program>, StorageError> list(const std::filesystem::path& dir);
    // Whether the directory holds a readable program, as list() would find: the files are read in listing order
    // only up to the first readable one. Creates the directory when missing.
    static Result<bool, StorageError> any_readable(const std::filesystem::path& dir);
    // The program stored as "<id>.json", as read (not validated); NotFound when there is no such file.
    static Result<Program, StorageError> load(const std::filesystem::path& dir, const Uuid& id);
    // Validates, then writes "<program.id>.json" whole.
    static Result<void, StorageError> save(const std::filesystem::path& dir, const Program& program);
    // Deletes "<id>.json"; NotFound when there is no such file. (`delete` is a C++ keyword.)
    static Result<void, StorageError> remove(const std::filesystem::path& dir, const Uuid& id);
};

// Firing protocols, one file each. One file that cannot be read or parsed fails the whole listing.
struct ProtocolStore {
    // All protocols as the list shows them, newest start first (stable). Every file is read and checked whole,
    // but its events are only counted. Creates the directory when missing.
    static Result<std::vector<ProtocolSummary>, StorageError> list(const std::filesystem::path& dir);
    // The same for the first listing of a process, when no run can be going on: a protocol still running is that
    // of a run cut off by a kill or a power cut. Each is closed (close_cut_off) and written back to its own file
    // before it is listed, read only once.
    static Result<ProtocolListing, StorageError> list_closing_cut_off(const std::filesystem::path& dir,
                                                                      std::string_view reason);
    // The protocol stored as "<id>.json"; NotFound when there is no such file.
    static Result<ProtocolRun, StorageError> load(const std::filesystem::path& dir, const Uuid& id);
    // Writes "<run.id>.json" whole. A running protocol is written only while it leaves protocol_close_reserve_bytes
    // below the limit.
    static Result<void, StorageError> save(const std::filesystem::path& dir, const ProtocolRun& run);
    // The same, for a run that grows between saves: its text is made through `text`, which keeps what the
    // earlier saves of the run laid out.
    static Result<void, StorageError> save(const std::filesystem::path& dir, const ProtocolRun& run,
                                           ProtocolText& text);
};

}  // namespace orvo_core

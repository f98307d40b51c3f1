/*
 * Runs the two stores against real files in temporary directories and checks both the results and
 * the bytes left on disk. Most cases save records through the stores, then plant broken, oversized
 * or oddly named files beside them and compare listing, loading and saving. The difference that
 * recurs is that a bad file drops out of the program listing but fails the protocol listing. Tests
 * with equal sort keys read the directory's own order first and derive the expected result from
 * it. Later tests cover the size limits and the closing of runs that were still marked running.
 */
#include "orvo_core/src/storage.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <csignal>
#include <limits>
#include <sys/resource.h>

#include "orvo_core/src/program_json.hpp"
#include "orvo_core/src/protocol_json.hpp"
#include "orvo_core/src/rfc3339.hpp"
#include "orvo_test_support/src/planted_files.hpp"
#include "orvo_test_support/src/bytes.hpp"
#include "orvo_test_support/src/file_size_limit.hpp"
#include "orvo_test_support/src/temp_dir.hpp"

namespace orvo_core {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using orvo_test::FileSizeLimit;
using orvo_test::read_bytes;
using orvo_test::TempDir;
using orvo_test::write_bytes;

// Heat goes in at index 1, so the created program must already have at least one step. A test
// below removes it again by the same index.
Program program_named(const std::string& name) {
    Program p = Program::create(name);
    p.steps.insert(p.steps.begin() + 1, Step::default_for(StepKind::Heat));
    return p;
}

// Only the start is replaced. Events that the log may have put in keep their own times, so a test
// that needs the start to count as the end clears them.
ProtocolRun protocol_started(UtcTime started) {
    ProtocolRun run = ProtocolLog::start(Uuid::new_v4(), "P").run();
    run.started_at = started;
    return run;
}

std::vector<std::string> names(const std::vector<Program>& programs) {
    std::vector<std::string> out;
    for (const Program& p : programs) out.push_back(p.name);
    return out;
}

// The file names of a directory in the order its listing delivers them.
std::vector<std::string> listing_order(const fs::path& dir) {
    // The order is up to the file system. The tests rely on an unchanged directory being delivered
    // in the same order here and inside the store.
    std::vector<std::string> out;
    for (const auto& entry : fs::directory_iterator(dir)) out.push_back(entry.path().filename().string());
    return out;
}

// A name that is not in the list gives the list's size, a position after all the others.
std::size_t position_in(const std::vector<std::string>& order, const std::string& name) {
    return static_cast<std::size_t>(std::find(order.begin(), order.end(), name) - order.begin());
}

// The expected paths are relative and need not exist: the two functions join names and create
// nothing.
TEST(Storage, DirectoriesOfTheDataRoot) {
    EXPECT_EQ(programs_dir("data"), fs::path("data/programs"));
    EXPECT_EQ(protocols_dir("data"), fs::path("data/protocols"));
}

// The parents "a" and "b" are missing as well, so the whole chain of directories has to be
// created, once by each store.
TEST(Storage, ListingAMissingDirectoryCreatesItEmpty) {
    TempDir dir;
    auto programs = ProgramStore::list(dir.path / "a" / "programs");
    ASSERT_TRUE(programs.ok()) << programs.error().text();
    EXPECT_TRUE(programs->empty());
    EXPECT_TRUE(fs::is_directory(dir.path / "a" / "programs"));

    auto protocols = ProtocolStore::list(dir.path / "b" / "protocols");
    ASSERT_TRUE(protocols.ok()) << protocols.error().text();
    EXPECT_TRUE(protocols->empty());
    EXPECT_TRUE(fs::is_directory(dir.path / "b" / "protocols"));
}

TEST(Storage, ProgramListingPassesOverUnreadableFilesAndSortsByLowerCasedName) {
    TempDir dir;
    // The names mix upper and lower case, ASCII and umlauts, and include one pair that is equal
    // once lower-cased.
    for (const char* name : {"beta", "Alpha", "Zement", "alpha", "Ärger", "Ölig", "öfen"}) {
        ASSERT_TRUE(ProgramStore::save(dir.path, program_named(name)).ok());
    }
    // The content is a good program, so the files that receive it can be left out only because of
    // their name or place.
    const std::string valid = program_to_json(program_named("hidden"));
    write_bytes(dir.path / "a.json", "{ broken");
    write_bytes(dir.path / "b.txt", valid);
    write_bytes(dir.path / "c.JSON", valid);
    write_bytes(dir.path / ".json", valid);
    // The byte 0xFF does not occur in UTF-8, so this file is refused as text whatever its JSON
    // looks like.
    write_bytes(dir.path / "d.json", "{\"name\": \"\xff\"}");
    // The directory has the extension of a record, so it is visited; reading it fails and the
    // listing goes on.
    fs::create_directory(dir.path / "e.json");
    fs::create_directory(dir.path / "sub");
    // Listings do not descend, so a good record one level down stays unseen.
    write_bytes(dir.path / "sub" / "f.json", valid);

    auto listed = ProgramStore::list(dir.path);
    ASSERT_TRUE(listed.ok()) << listed.error().text();
    // "Alpha" and "alpha" tie and keep the directory's order; "Ärger" sorts after "Zement" (bytewise UTF-8), and
    // "öfen" before "Ölig" because both are lower-cased first.
    const std::vector<std::string> order = listing_order(dir.path);
    std::vector<std::string> alphas = {"Alpha", "alpha"};
    // Finds the file behind a listed name by its id, which holds because these programs were saved
    // by the store under their own ids.
    const auto file_of = [&](const std::string& name) {
        for (const Program& p : listed.value()) {
            if (p.name == name) return p.id.to_string() + ".json";
        }
        return std::string();
    };
    // Swapped when the directory delivers "alpha" first, since a stable sort keeps that order for
    // the tied pair.
    if (position_in(order, file_of("alpha")) < position_in(order, file_of("Alpha"))) std::swap(alphas[0], alphas[1]);
    EXPECT_EQ(names(listed.value()),
              (std::vector<std::string>{alphas[0], alphas[1], "beta", "Zement", "Ärger", "öfen", "Ölig"}));
}

TEST(Storage, ProtocolListingIsNewestFirstAndFailsOnOneBadFile) {
    TempDir dir;
    const UtcTime t0 = now_utc();
    const ProtocolRun older = protocol_started(t0);
    const ProtocolRun newer = protocol_started(t0 + 1h);
    const ProtocolRun twin_a = protocol_started(t0 + 30min);
    const ProtocolRun twin_b = protocol_started(t0 + 30min);
    // Saved neither in ascending nor in descending order of start, so the expected order does not
    // simply repeat the order of saving.
    for (const ProtocolRun* run : {&older, &twin_a, &newer, &twin_b}) {
        ASSERT_TRUE(ProtocolStore::save(dir.path, *run).ok());
    }
    // This text is no protocol, yet it does not fail the listing, because its extension keeps it
    // from being opened.
    write_bytes(dir.path / "notes.txt", "{ not a protocol");

    auto listed = ProtocolStore::list(dir.path);
    ASSERT_TRUE(listed.ok()) << listed.error().text();
    const std::vector<std::string> order = listing_order(dir.path);
    // The twins both start at t0 + 30min, so only the directory's order decides which of them
    // comes first.
    const bool a_first =
        position_in(order, twin_a.id.to_string() + ".json") < position_in(order, twin_b.id.to_string() + ".json");
    std::vector<ProtocolSummary> expected;
    for (const ProtocolRun* run : {&newer, a_first ? &twin_a : &twin_b, a_first ? &twin_b : &twin_a, &older}) {
        expected.push_back(ProtocolSummary{run->id, run->program_name, run->started_at, run->status,
                                           run->events.size()});
    }
    EXPECT_EQ(listed.value(), expected);

    // The object is never closed, so the text is read without trouble and fails in the parser,
    // which makes it a Json error.
    write_bytes(dir.path / "x.json", "{\"id\": 1");
    auto broken = ProtocolStore::list(dir.path);
    ASSERT_FALSE(broken.ok());
    EXPECT_TRUE(broken.error().get_if<StorageError::Json>());
    // rfind with position 0 can match only at the beginning, so this tests the prefix and leaves
    // the parser's wording open.
    EXPECT_EQ(broken.error().text().rfind("JSON-Fehler: ", 0), 0u) << broken.error().text();

    // 0xC3 opens a two-byte character, but 0x28 cannot continue one. Reading fails before parsing
    // starts, so the error is Io and not Json.
    write_bytes(dir.path / "x.json", "\xc3\x28");
    auto not_utf8 = ProtocolStore::list(dir.path);
    ASSERT_FALSE(not_utf8.ok());
    EXPECT_EQ(not_utf8.error().text(), "IO-Fehler: stream did not contain valid UTF-8");
}

TEST(Storage, MissingRecordsAreNotFoundForProgramsAndProtocols) {
    TempDir dir;
    const Uuid id = *Uuid::parse("0f8fad5b-d9cb-469f-a165-70867728950e");
    const std::string message = "Programm nicht gefunden: 0f8fad5b-d9cb-469f-a165-70867728950e";

    auto program = ProgramStore::load(dir.path, id);
    ASSERT_FALSE(program.ok());
    // Equality covers the variant's alternative and its content, so the id must be the one asked
    // for.
    EXPECT_EQ(program.error(), StorageError(StorageError::NotFound{id}));
    EXPECT_EQ(program.error().text(), message);
    EXPECT_EQ(program.error().cause_text(), std::nullopt);
    EXPECT_EQ(program.error().debug(), "NotFound(0f8fad5b-d9cb-469f-a165-70867728950e)");

    // A missing directory is reported like a missing file, and the check below shows that removing
    // does not create it.
    auto removed = ProgramStore::remove(dir.path / "missing", id);
    ASSERT_FALSE(removed.ok());
    EXPECT_EQ(removed.error().text(), message);
    EXPECT_FALSE(fs::exists(dir.path / "missing"));

    // Protocols share the error type with programs, and with it the message text.
    auto protocol = ProtocolStore::load(dir.path, id);
    ASSERT_FALSE(protocol.ok());
    EXPECT_EQ(protocol.error().text(), message);
}

TEST(Storage, LoadReportsUnreadableAndUnparsableFiles) {
    TempDir dir;
    const Uuid id = Uuid::new_v4();
    const fs::path file = dir.path / (id.to_string() + ".json");

    // An id of the wrong type: in this text the 7 is the eighth character, which gives column 8 in
    // the expected message.
    write_bytes(file, "{\"id\": 7}");
    auto json = ProgramStore::load(dir.path, id);
    ASSERT_FALSE(json.ok());
    EXPECT_EQ(json.error().text(),
              "JSON-Fehler: invalid type: integer `7`, expected a formatted UUID string at line 1 column 8");
    EXPECT_EQ(json.error().debug(),
              "Json(invalid type: integer `7`, expected a formatted UUID string at line 1 column 8)");
    // Both stores form the same file name from an id, so one planted file serves both here.
    auto protocol_json = ProtocolStore::load(dir.path, id);
    ASSERT_FALSE(protocol_json.ok());
    EXPECT_TRUE(protocol_json.error().get_if<StorageError::Json>());

    // 0xE2 0x82 begins a three-byte character that the closing quote cuts off.
    write_bytes(file, "{\"name\": \"\xe2\x82\"}");
    auto utf8 = ProgramStore::load(dir.path, id);
    ASSERT_FALSE(utf8.ok());
    EXPECT_EQ(utf8.error().text(), "IO-Fehler: stream did not contain valid UTF-8");

    fs::remove(file);
    // A directory under the record's name passes the metadata check, so the failure comes from the
    // read and is Io instead of NotFound.
    fs::create_directory(file);
    auto directory = ProgramStore::load(dir.path, id);
    ASSERT_FALSE(directory.ok());
    EXPECT_EQ(directory.error().text(), "IO-Fehler: Is a directory (os error 21)");
    // Deleting removes files only, never a directory of that name.
    auto removed = ProgramStore::remove(dir.path, id);
    ASSERT_FALSE(removed.ok());
    EXPECT_TRUE(removed.error().get_if<StorageError::Io>());
    EXPECT_TRUE(fs::is_directory(file));
}

TEST(Storage, SaveValidatesFirstAndReplacesTheWholeFile) {
    TempDir dir;
    // A name of blanks counts as empty for the validation.
    Program blank = program_named("  ");
    auto refused = ProgramStore::save(dir.path / "programs", blank);
    ASSERT_FALSE(refused.ok());
    EXPECT_EQ(refused.error().text(), "Validierung fehlgeschlagen: Programmname darf nicht leer sein");
    EXPECT_EQ(refused.error().cause_text(), "Programmname darf nicht leer sein");
    // The missing directory shows that validation ran before anything was created.
    EXPECT_FALSE(fs::exists(dir.path / "programs"));

    // The longer version is saved first, so the end of its text would still be in the file if the
    // second save did not replace the whole of it.
    Program p = program_named("Glasur mit einem langen Namen");
    ASSERT_TRUE(ProgramStore::save(dir.path, p).ok());
    p.name = "Kurz";
    // Takes out the Heat step that program_named put at index 1, which shortens the text further.
    p.steps.erase(p.steps.begin() + 1);
    ASSERT_TRUE(ProgramStore::save(dir.path, p).ok());
    // Exactly one entry: the second save went to the same file and left no temporary beside it.
    EXPECT_EQ(listing_order(dir.path), std::vector<std::string>{p.id.to_string() + ".json"});
    // The file holds the writer's text byte for byte, with nothing added around it.
    EXPECT_EQ(read_bytes(dir.path / (p.id.to_string() + ".json")), program_to_json(p));
    auto loaded = ProgramStore::load(dir.path, p.id);
    ASSERT_TRUE(loaded.ok());
    EXPECT_EQ(loaded.value(), p);

    ASSERT_TRUE(ProgramStore::remove(dir.path, p.id).ok());
    EXPECT_TRUE(listing_order(dir.path).empty());
}

TEST(Storage, FileNameAndRecordIdMayDiffer) {
    TempDir dir;
    const Program p = program_named("Umbenannt");
    const Uuid file_id = Uuid::new_v4();
    // The file is named after one id and contains another, as after a rename by hand.
    write_bytes(dir.path / (file_id.to_string() + ".json"), program_to_json(p));

    auto loaded = ProgramStore::load(dir.path, file_id);
    ASSERT_TRUE(loaded.ok()) << loaded.error().text();
    // load() finds the record by file name and returns the id found inside without comparing them.
    EXPECT_EQ(loaded->id, p.id);
    ASSERT_TRUE(ProgramStore::save(dir.path, loaded.value()).ok());
    // save() names the file after the id inside, so a second file appears and the first one stays.
    EXPECT_EQ(listing_order(dir.path).size(), 2u);
    EXPECT_TRUE(fs::exists(dir.path / (p.id.to_string() + ".json")));
}

TEST(Storage, FailedWritesKeepThePreviousFile) {
    TempDir dir;
    const fs::path programs = programs_dir(dir.path);
    const fs::path protocols = protocols_dir(dir.path);
    // Both records are saved once without a limit, so there is a previous file that the failed
    // writes could damage.
    const Program p = program_named("Vorher");
    ASSERT_TRUE(ProgramStore::save(programs, p).ok());
    ProtocolRun run = protocol_started(now_utc());
    ASSERT_TRUE(ProtocolStore::save(protocols, run).ok());
    const fs::path program_file = programs / (p.id.to_string() + ".json");
    const fs::path protocol_file = protocols / (run.id.to_string() + ".json");
    const std::string program_before = read_bytes(program_file);
    const std::string protocol_before = read_bytes(protocol_file);

    Program changed = p;
    changed.name = "Nachher";
    run.events.push_back(ProtocolEvent::TempSample{now_utc(), 512.25, true});
    // Declared outside the block so that the results are still there once the limit is gone.
    Result<void, StorageError> program_saved, protocol_saved;
    {
        // Both texts are longer than 16 bytes, so either write fails partway. The block confines
        // the limit to the two saves.
        FileSizeLimit limit(16);
        program_saved = ProgramStore::save(programs, changed);
        protocol_saved = ProtocolStore::save(protocols, run);
    }
    ASSERT_FALSE(program_saved.ok());
    EXPECT_EQ(program_saved.error().text(), "IO-Fehler: File too large (os error 27)");
    ASSERT_FALSE(protocol_saved.ok());
    EXPECT_EQ(protocol_saved.error().text(), "IO-Fehler: File too large (os error 27)");

    // The old files are whole, no temporary is left behind, and both listings still read everything.
    EXPECT_EQ(read_bytes(program_file), program_before);
    EXPECT_EQ(read_bytes(protocol_file), protocol_before);
    // One entry in each directory shows that the failed write cleaned up after itself.
    EXPECT_EQ(listing_order(programs).size(), 1u);
    EXPECT_EQ(listing_order(protocols).size(), 1u);
    auto listed_programs = ProgramStore::list(programs);
    ASSERT_TRUE(listed_programs.ok());
    EXPECT_EQ(names(listed_programs.value()), std::vector<std::string>{"Vorher"});
    auto listed_protocols = ProtocolStore::list(protocols);
    ASSERT_TRUE(listed_protocols.ok()) << listed_protocols.error().text();
    EXPECT_EQ(listed_protocols->size(), 1u);
}

TEST(Storage, DirectoryThatCannotBeCreatedIsAnIoError) {
    TempDir dir;
    // A plain file stands where a parent directory is needed, so creating the directory below it
    // fails for both stores.
    write_bytes(dir.path / "plain", "x");
    const fs::path below_file = dir.path / "plain" / "protocols";
    auto saved = ProtocolStore::save(below_file, protocol_started(now_utc()));
    ASSERT_FALSE(saved.ok());
    EXPECT_EQ(saved.error().text(), "IO-Fehler: Not a directory (os error 20)");
    auto listed = ProgramStore::list(below_file);
    ASSERT_FALSE(listed.ok());
    // debug() names the variant where text() shows the German prefix; the wrapped text is the
    // same.
    EXPECT_EQ(listed.error().debug(), "Io(Not a directory (os error 20))");
}

// Whatever stands in place of a record file is a read error of that one file: the program listing goes on
// without it, the protocol listing fails as a whole, loading reports it; nothing blocks or reads without end.
TEST(Storage, PlantedFilesAreReadErrorsOfThatFileOnly) {
    for (const orvo_test::PlantedCase& c : orvo_test::planted_cases) {
        TempDir dir;
        const fs::path programs = programs_dir(dir.path);
        const fs::path protocols = protocols_dir(dir.path);
        // A good record stands beside each planted file, to show whether a listing carries on or
        // stops.
        ASSERT_TRUE(ProgramStore::save(programs, program_named("Bleibt")).ok());
        ASSERT_TRUE(ProtocolStore::save(protocols, protocol_started(now_utc())).ok());
        // The planted files carry a proper record name, so listings pick them up and load() can
        // ask for them by id.
        const Uuid id = Uuid::new_v4();
        orvo_test::plant(c.kind, programs / (id.to_string() + ".json"));
        orvo_test::plant(c.kind, protocols / (id.to_string() + ".json"));
        // The table gives the bare cause; the stores put the prefix of the Io variant before it.
        const std::string error = std::string("IO-Fehler: ") + c.error;

        auto listed = ProgramStore::list(programs);
        ASSERT_TRUE(listed.ok()) << c.name << ": " << listed.error().text();
        EXPECT_EQ(names(listed.value()), std::vector<std::string>{"Bleibt"}) << c.name;
        auto loaded = ProgramStore::load(programs, id);
        ASSERT_FALSE(loaded.ok()) << c.name;
        EXPECT_EQ(loaded.error().text(), error) << c.name;

        auto runs = ProtocolStore::list(protocols);
        // The good protocol does not help here: a single unreadable file is enough to fail the
        // listing.
        ASSERT_FALSE(runs.ok()) << c.name;
        EXPECT_EQ(runs.error().text(), error) << c.name;
        auto run = ProtocolStore::load(protocols, id);
        ASSERT_FALSE(run.ok()) << c.name;
        EXPECT_EQ(run.error().text(), error) << c.name;
    }
}

// A link to a regular file is a normal file; only what it points at decides.
TEST(Storage, LinkToARecordFileIsReadAsTheFile) {
    TempDir dir;
    const fs::path programs = programs_dir(dir.path);
    const Program p = program_named("Verlinkt");
    // Nothing is saved through the store in this test, so the directory has to exist before the
    // link is made.
    fs::create_directories(programs);
    // The target lies outside the programs directory, so the one entry listed can come only from
    // the link.
    write_bytes(dir.path / "elsewhere.json", program_to_json(p));
    const Uuid id = Uuid::new_v4();
    fs::create_symlink(dir.path / "elsewhere.json", programs / (id.to_string() + ".json"));

    auto listed = ProgramStore::list(programs);
    ASSERT_TRUE(listed.ok()) << listed.error().text();
    EXPECT_EQ(names(listed.value()), std::vector<std::string>{"Verlinkt"});
    auto loaded = ProgramStore::load(programs, id);
    ASSERT_TRUE(loaded.ok()) << loaded.error().text();
    // The link's name carries a different id from the program's own, and the program comes back
    // unchanged all the same.
    EXPECT_EQ(loaded.value(), p);
}

// A temperature that is not finite cannot be written as a JSON number: the save fails with the writer's error and
// the file on disk stays as it was, so the protocol listing keeps working.
TEST(Storage, SampleThatIsNotFiniteFailsTheSaveAndKeepsTheFile) {
    // The three values that a double can hold and a JSON number cannot, each with the name that
    // the writer gives it in the error.
    const struct {
        double temp_c;
        const char* error;
    } cases[] = {
        {std::nan(""), "JSON-Fehler: number is not finite: NaN"},
        {std::numeric_limits<double>::infinity(), "JSON-Fehler: number is not finite: inf"},
        {-std::numeric_limits<double>::infinity(), "JSON-Fehler: number is not finite: -inf"},
    };
    for (const auto& c : cases) {
        TempDir dir;
        ProtocolRun run = protocol_started(now_utc());
        run.events.push_back(ProtocolEvent::TempSample{now_utc(), 512.25, true});
        // A save with a finite sample comes first, so that there is a file to keep.
        ASSERT_TRUE(ProtocolStore::save(dir.path, run).ok());
        const fs::path file = dir.path / (run.id.to_string() + ".json");
        const std::string before = read_bytes(file);

        // The bad sample follows a good one, so a save that wrote as it went would already have
        // changed the file before failing.
        run.events.push_back(ProtocolEvent::TempSample{now_utc(), c.temp_c, true});
        auto saved = ProtocolStore::save(dir.path, run);
        ASSERT_FALSE(saved.ok());
        EXPECT_TRUE(saved.error().get_if<StorageError::Json>());
        EXPECT_EQ(saved.error().text(), c.error);
        // The text is laid out completely before the write, so the failure happens while the file
        // is still untouched.
        EXPECT_EQ(read_bytes(file), before);
        auto listed = ProtocolStore::list(dir.path);
        ASSERT_TRUE(listed.ok()) << listed.error().text();
        EXPECT_EQ(listed->size(), 1u);
    }
}

// Each kind of file is read up to its own limit; one byte more is refused as a file that cannot be read: the
// program listing passes over it, the protocol listing fails as a whole.
TEST(Storage, FilesAreReadUpToTheLimitOfTheirKind) {
    const Program program = program_named("Groß");
    const ProtocolRun run = protocol_started(now_utc());
    const std::string too_large = "IO-Fehler: File too large (os error 27)";
    // Success gives an empty string, so one comparison below covers both the accepted and the
    // refused case.
    const auto error_of = [](const auto& result) { return result.ok() ? std::string() : result.error().text(); };
    // Gives sizes of 32768 and 32769 bytes for the program, 16777216 and 16777217 for the
    // protocol.
    for (const std::size_t over : {std::size_t{0}, std::size_t{1}}) {
        SCOPED_TRACE(over == 0 ? "at the limit" : "one byte above it");
        TempDir dir;
        const fs::path programs = programs_dir(dir.path);
        const fs::path protocols = protocols_dir(dir.path);
        fs::create_directories(programs);
        fs::create_directories(protocols);
        // Written directly and not through save(), which would refuse the larger size itself.
        write_bytes(programs / (program.id.to_string() + ".json"),
                    orvo_test::padded(program_to_json(program), max_program_file_bytes + over));
        write_bytes(protocols / (run.id.to_string() + ".json"),
                    orvo_test::padded(protocol_to_json(run), max_protocol_file_bytes + over));

        auto listed = ProgramStore::list(programs);
        ASSERT_TRUE(listed.ok()) << listed.error().text();
        // At the limit 1 - 0 = 1 program is listed; one byte above it 1 - 1 = 0, and the listing
        // still succeeds.
        EXPECT_EQ(listed->size(), 1 - over);
        const std::string refused = over == 0 ? "" : too_large;
        EXPECT_EQ(error_of(ProgramStore::load(programs, program.id)), refused);
        EXPECT_EQ(error_of(ProtocolStore::list(protocols)), refused);
        EXPECT_EQ(error_of(ProtocolStore::load(protocols, run.id)), refused);
    }
}

// The writers refuse what their reader would not take back, and the file keeps its last readable content. A
// running protocol keeps room below the limit for being closed, so a run cut off at that size can still be.
TEST(Storage, FilesAboveTheLimitOfTheirKindAreNotWritten) {
    // Each "x" takes one byte in the JSON text, so the name's length adds directly to the size. If
    // the text with an empty name has 500 bytes, a size of 32768 needs 32268 letters. The size
    // must not be below the text's length, as the subtraction is unsigned.
    const auto name_for = [](std::size_t size, const std::string& text_without_name) {
        return std::string(size - text_without_name.size(), 'x');
    };
    TempDir dir;
    const fs::path programs = programs_dir(dir.path);
    const fs::path protocols = protocols_dir(dir.path);

    // The name is empty only for measuring; an empty name would not pass the validation in save().
    Program program = program_named("");
    program.name = name_for(max_program_file_bytes, program_to_json(program));
    ASSERT_TRUE(ProgramStore::save(programs, program).ok());
    // One letter more makes the text 32769 bytes, the smallest size that is refused.
    program.name += "x";
    auto program_saved = ProgramStore::save(programs, program);
    ASSERT_FALSE(program_saved.ok());
    EXPECT_EQ(program_saved.error().text(), "IO-Fehler: File too large (os error 27)");
    // The file still has the size of the first save, so the refused one did not touch it.
    EXPECT_EQ(read_bytes(programs / (program.id.to_string() + ".json")).size(), max_program_file_bytes);

    // 16777216 - 4096 = 16773120 bytes, the largest text a running protocol may have.
    const std::size_t running_limit = max_protocol_file_bytes - protocol_close_reserve_bytes;
    for (const ProtocolStatus status : {ProtocolStatus::Running, ProtocolStatus::Finished}) {
        ProtocolRun run = protocol_started(now_utc());
        // The helper's name "P" would count in the measured text, so it is removed first.
        run.program_name.clear();
        // Set before measuring, because the status is part of the text and its key differs in
        // length from one status to the next.
        run.status = status;
        const std::size_t limit = status == ProtocolStatus::Running ? running_limit : max_protocol_file_bytes;
        run.program_name = name_for(limit, protocol_to_json(run));
        ASSERT_TRUE(ProtocolStore::save(protocols, run).ok()) << protocol_status_key(status);
        run.program_name += "x";
        auto saved = ProtocolStore::save(protocols, run);
        ASSERT_FALSE(saved.ok()) << protocol_status_key(status);
        EXPECT_EQ(saved.error().text(), "IO-Fehler: File too large (os error 27)");
        // Each status keeps its own limit: the running file ends 4096 bytes earlier than the
        // finished one.
        EXPECT_EQ(read_bytes(protocols / (run.id.to_string() + ".json")).size(), limit);
    }

    // The running protocol fills its limit to the last byte, so closing it works only because the
    // end time and the closing event may use the reserve.
    auto closed = ProtocolStore::list_closing_cut_off(protocols, "Steuerung neu gestartet");
    ASSERT_TRUE(closed.ok()) << closed.error().text();
    EXPECT_EQ(closed->unwritten, std::nullopt);
    // One protocol was saved for each status in the loop: the running one is closed here, the
    // finished one is merely listed.
    ASSERT_EQ(closed->protocols.size(), 2u);
    for (const ProtocolSummary& summary : closed->protocols) EXPECT_NE(summary.status, ProtocolStatus::Running);
}

// At the start no run goes on: one still marked running was cut off. It is closed where it ended, as far as
// anyone can tell (its last event, else its start), its events kept, in its own file; nothing else changes.
TEST(Storage, FirstListingClosesTheRunsCutOff) {
    TempDir dir;
    // A fixed start makes the expected end times exact, fractions of a second included.
    const UtcTime t0 = *parse_rfc3339("2025-03-05T08:00:00Z");
    ProtocolRun sampled = protocol_started(t0);
    sampled.events.push_back(ProtocolEvent::StepStarted{t0 + 1s, 0, "Start"});
    // The last event lies 90.25 seconds after the start, and that time must become the end of the
    // run.
    sampled.events.push_back(ProtocolEvent::TempSample{t0 + 90s + 250ms, 250.5, true});
    ProtocolRun bare = protocol_started(t0 + 1h);
    // Without events there is nothing later than the start, so the run has to end where it began.
    bare.events.clear();
    // A run that ended normally, to show that closing leaves other statuses alone.
    ProtocolRun finished = protocol_started(t0 + 2h);
    finished.finished_at = t0 + 3h;
    finished.status = ProtocolStatus::Finished;
    finished.events.push_back(ProtocolEvent::Finished{t0 + 3h});
    ASSERT_TRUE(ProtocolStore::save(dir.path, sampled).ok());
    ASSERT_TRUE(ProtocolStore::save(dir.path, finished).ok());
    // Written by hand under a name that is not its id.
    write_bytes(dir.path / "von-hand.json", protocol_to_json(bare));
    const fs::path finished_file = dir.path / (finished.id.to_string() + ".json");
    // Taken before the listing so that the bytes can be compared, which would also show a rewrite
    // with different formatting.
    const std::string finished_before = read_bytes(finished_file);

    auto listing = ProtocolStore::list_closing_cut_off(dir.path, "Grund");
    ASSERT_TRUE(listing.ok()) << listing.error().text();
    EXPECT_EQ(listing->unwritten, std::nullopt);

    ProtocolRun sampled_closed = sampled;
    sampled_closed.finished_at = t0 + 90s + 250ms;
    sampled_closed.status = ProtocolStatus::Aborted;
    // The closing event carries the same time as the end of the run, and the reason as it was
    // passed in.
    sampled_closed.events.push_back(ProtocolEvent::Aborted{t0 + 90s + 250ms, "Grund"});
    ProtocolRun bare_closed = bare;
    bare_closed.finished_at = t0 + 1h;
    bare_closed.status = ProtocolStatus::Aborted;
    bare_closed.events.push_back(ProtocolEvent::Aborted{t0 + 1h, "Grund"});
    const auto summary = [](const ProtocolRun& r) {
        // The event count is taken from the closed run, so the expected value includes the added
        // event.
        return ProtocolSummary{r.id, r.program_name, r.started_at, r.status, r.events.size()};
    };
    // Sorted by start, newest first: t0 + 2h, t0 + 1h, t0. The closing times play no part in the
    // order.
    EXPECT_EQ(listing->protocols,
              (std::vector<ProtocolSummary>{summary(finished), summary(bare_closed), summary(sampled_closed)}));
    auto loaded = ProtocolStore::load(dir.path, sampled.id);
    ASSERT_TRUE(loaded.ok());
    EXPECT_EQ(loaded.value(), sampled_closed);
    // The closed run went back to the file it was read from, although that name is not its id.
    EXPECT_EQ(read_bytes(dir.path / "von-hand.json"), protocol_to_json(bare_closed));
    EXPECT_EQ(read_bytes(finished_file), finished_before);
    // Still three files: no second one was created under the id of the run written by hand.
    EXPECT_EQ(listing_order(dir.path).size(), 3u);

    // Nothing is left to close.
    auto again = ProtocolStore::list_closing_cut_off(dir.path, "Grund");
    ASSERT_TRUE(again.ok());
    // A closed run is no longer Running, so a second pass adds no further event and the counts
    // stay equal.
    EXPECT_EQ(again->protocols, listing->protocols);
    EXPECT_EQ(read_bytes(dir.path / "von-hand.json"), protocol_to_json(bare_closed));
}

// A cut-off run that cannot be written back is listed as it stands, with the failure; the listing goes on.
TEST(Storage, CutOffRunThatCannotBeWrittenIsListedAsItStands) {
    TempDir dir;
    // Left running and saved without a limit, so that only the write back can fail.
    const ProtocolRun running = protocol_started(now_utc());
    ASSERT_TRUE(ProtocolStore::save(dir.path, running).ok());
    const fs::path file = dir.path / (running.id.to_string() + ".json");
    const std::string before = read_bytes(file);

    // The call runs inside a lambda so that the limit ends with it, while the result stays
    // available for the checks.
    const auto listing = [&] {
        FileSizeLimit limit(16);
        return ProtocolStore::list_closing_cut_off(dir.path, "Grund");
    }();
    // The failed write does not make the listing itself fail; it is reported beside the protocols.
    ASSERT_TRUE(listing.ok()) << listing.error().text();
    ASSERT_TRUE(listing->unwritten);
    EXPECT_EQ(listing->unwritten->text(), "IO-Fehler: File too large (os error 27)");
    ASSERT_EQ(listing->protocols.size(), 1u);
    // The run was already closed in memory when the write failed, but the summary is updated only
    // after a successful write, so it agrees with the file.
    EXPECT_EQ(listing->protocols[0].status, ProtocolStatus::Running);
    EXPECT_EQ(read_bytes(file), before);
    // The failed write left no temporary beside the old file.
    EXPECT_EQ(listing_order(dir.path).size(), 1u);
}

}  // namespace
}  // namespace orvo_core

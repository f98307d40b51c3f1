#include "orvo_ui/src/app.hpp"

#include <gtest/gtest.h>

#include <QQuickItem>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "orvo_core/src/program_json.hpp"
#include "orvo_core/src/protocol.hpp"
#include "orvo_core/src/rfc3339.hpp"
#include "orvo_core/src/sample_program.hpp"
#include "orvo_core/src/storage.hpp"
#include "orvo_deploy/src/process.hpp"
#include "orvo_test_support/src/bytes.hpp"
#include "orvo_test_support/src/fake_window.hpp"
#include "orvo_test_support/src/sample_file.hpp"
#include "orvo_test_support/src/temp_dir.hpp"
#include "orvo_test_support/src/window_fixture.hpp"

namespace orvo_ui::app {
namespace {

namespace fs = std::filesystem;
using orvo_test::read_bytes;
using orvo_test::TempDir;
using orvo_test::write_bytes;

std::vector<fs::path> files_in(const fs::path& dir) {
    std::vector<fs::path> files;
    for (const auto& entry : fs::directory_iterator(dir)) {
        files.push_back(entry.path());
    }
    std::sort(files.begin(), files.end());
    return files;
}

TEST(StartUp, PreparesAnEmptyWorkingDirectoryWithTheSampleProgram) {
    TempDir temp;
    const fs::path root = temp.path / "data";

    auto prepared = prepare(root);
    ASSERT_TRUE(prepared) << prepared.error();

    EXPECT_TRUE(fs::is_directory(root / "programs"));
    EXPECT_TRUE(fs::is_directory(root / "protocols"));
    EXPECT_TRUE(fs::is_empty(root / "protocols"));
    // Settings are written only when the operator saves them.
    EXPECT_FALSE(fs::exists(root / "settings.json"));
    EXPECT_EQ(prepared.value().settings.data_root, root);
    EXPECT_EQ(prepared.value().settings.display, orvo_core::DisplaySettings{});

    const auto files = files_in(root / "programs");
    ASSERT_EQ(files.size(), 1u);
    const std::string text = read_bytes(files[0]);
    auto program = orvo_core::program_from_json(text);
    ASSERT_TRUE(program);
    const std::string id = program.value().id.to_string();
    EXPECT_EQ(files[0].filename(), id + ".json");
    // With the id and the time of creation that start-up chose.
    const std::string created = orvo_core::format_rfc3339(program.value().created_at);
    EXPECT_EQ(text, orvo_test::sample_program_file(id, created, created));
}

TEST(StartUp, SavesTheSampleOnlyWhenNoReadableProgramExists) {
    TempDir temp;
    const fs::path root = temp.path / "data";
    ASSERT_TRUE(prepare(root));
    const auto first = files_in(root / "programs");
    ASSERT_EQ(first.size(), 1u);

    // A second start finds the sample and leaves it alone.
    ASSERT_TRUE(prepare(root));
    EXPECT_EQ(files_in(root / "programs"), first);

    // Only an unreadable file left: a new sample (new id) is saved beside it.
    fs::remove(first[0]);
    write_bytes(root / "programs" / "broken.json", "{ not json");
    ASSERT_TRUE(prepare(root));
    const auto after = files_in(root / "programs");
    ASSERT_EQ(after.size(), 2u);
    EXPECT_TRUE(std::find(after.begin(), after.end(), first[0]) == after.end());
    auto listed = orvo_core::ProgramStore::list(root / "programs");
    ASSERT_TRUE(listed);
    ASSERT_EQ(listed.value().size(), 1u);
    EXPECT_EQ(listed.value()[0].name, "Beispiel Glasur");
}

// The first readable program in the directory's order is enough; one that cannot be read before it is not.
TEST(StartUp, TheFirstReadableProgramIsEnough) {
    TempDir temp;
    const fs::path root = temp.path / "data";
    const fs::path programs = root / "programs";
    fs::create_directories(programs);
    write_bytes(programs / "a.json", "{ not json");
    write_bytes(programs / "b.json", "{ not json");
    // Rewritten in place, the second file of the listing keeps its place behind the first.
    fs::path second;
    for (const auto& entry : fs::directory_iterator(programs)) second = entry.path();
    write_bytes(second, orvo_core::program_to_json(orvo_core::sample_program()));

    ASSERT_TRUE(prepare(root));
    EXPECT_EQ(files_in(programs).size(), 2u);
}

TEST(StartUp, TakesTheDisplaySizeFromTheSettings) {
    TempDir temp;
    const fs::path root = temp.path / "data";
    fs::create_directories(root);
    write_bytes(root / "settings.json",
                R"({"sim_speed": 10.0, "data_root": "data", "display": {"width_px": 800, "height_px": 480}})");
    auto prepared = prepare(root);
    ASSERT_TRUE(prepared);
    const orvo_core::DisplaySettings display = prepared.value().settings.display;
    ASSERT_EQ(display, (orvo_core::DisplaySettings{800, 480}));

    orvo_test::FakeWindow window;
    window.metrics().set_scale(2.0f);
    apply_display_settings(window, display.width_px, display.height_px);
    EXPECT_EQ(window.metrics().design_width(), 800.0f);
    EXPECT_EQ(window.metrics().design_height(), 480.0f);
    EXPECT_EQ(window.metrics().scale(), 1.0f);
    EXPECT_EQ(window.requested_size, (std::pair<std::uint32_t, std::uint32_t>{800, 480}));
}

// The built program, started in a working directory whose "data/programs" is a file.
TEST(StartUp, ProgramEndsWithStatusOneAndTheErrorWhenTheDataDirectoryCannotBeMade) {
    TempDir temp;
    fs::create_directories(temp.path / "data");
    write_bytes(temp.path / "data" / "programs", "a file, not a directory");

    const std::string dir = temp.path.string();
    const std::string_view args[] = {"-C", dir, "QT_QPA_PLATFORM=offscreen", ORVO_BINARY};
    auto ran = orvo_deploy::process::run_process("env", args);
    ASSERT_TRUE(ran);
    EXPECT_EQ(ran.value().exit, (orvo_deploy::process::ProcessExit{orvo_deploy::process::ProcessExit::Kind::Exited, 1}));
    EXPECT_EQ(ran.value().stderr_bytes, "Fehler: Not a directory (os error 20)\n");
    EXPECT_FALSE(fs::exists(temp.path / "data" / "protocols"));
}

// Only the crash-safe writer's temporary names: in the data directories any of them, beside the data root only
// those of the two tag files.
TEST(StartUp, RemovesTheLeftoversOfInterruptedWrites) {
    TempDir temp;
    const fs::path root = temp.path / "data";
    const fs::path programs = root / "programs";
    const fs::path protocols = root / "protocols";
    fs::create_directories(programs);
    fs::create_directories(protocols);
    const fs::path leftovers[] = {
        root / ".settings.json.0123456789ab.tmp",
        root / ".versions.json.ffffffffffff.tmp",
        programs / ".0f8fad5b-d9cb-469f-a165-70867728950e.json.a1b2c3d4e5f6.tmp",
        protocols / ".6f1c2b4e-8a5d-4c3b-9e7f-0123456789ab.json.000000000000.tmp",
        temp.path / ".installed-app-version.0123456789ab.tmp",
        temp.path / ".installed-system-version.ffffffffffff.tmp",
    };
    const fs::path kept[] = {
        root / ".settings.json.tmp",
        programs / "notes.tmp",
        protocols / ".x.json.0123456789AB.tmp",
        // Beside the data root, among the operator's files, nothing but the tag files' leftovers is touched.
        temp.path / ".notes.txt.0123456789ab.tmp",
        temp.path / ".installed-app-version.0123456789AB.tmp",
        temp.path / ".installed-app-version.tmp",
        temp.path / ".installed-app-version.x.0123456789ab.tmp",
        temp.path / ".installed-app-versions.0123456789ab.tmp",
        temp.path / "installed-app-version",
    };
    for (const fs::path& p : leftovers) write_bytes(p, "{ cut off");
    for (const fs::path& p : kept) write_bytes(p, "mine");

    ASSERT_TRUE(prepare(root));
    for (const fs::path& p : leftovers) EXPECT_FALSE(fs::exists(p)) << p;
    for (const fs::path& p : kept) EXPECT_EQ(read_bytes(p), "mine") << p;
}

// A firing cut off by a kill or a power cut left its protocol running. The real start-up, in a working directory
// with such a protocol, closes it before the list shows it.
class CutOffRunAtStart : public orvo_test::WindowFixture {
protected:
    void SetUp() override {
        using namespace std::chrono_literals;
        orvo_core::ProtocolLog log = orvo_core::ProtocolLog::start(orvo_core::Uuid::new_v4(), "Schrühbrand");
        const orvo_core::UtcTime t0 = log.run().started_at;
        log.push(orvo_core::ProtocolEvent::StepStarted{t0, 0, "Start"});
        log.push(orvo_core::ProtocolEvent::TempSample{t0 + 30s + 125ms, 23.5, true});
        run = log.run();
        ASSERT_TRUE(orvo_core::ProtocolStore::save(orvo_core::protocols_dir(data_root()), run));
        WindowFixture::SetUp();
    }

    orvo_core::ProtocolRun run;
};

TEST_F(CutOffRunAtStart, IsClosedAsAbortedAtItsLastEvent) {
    const orvo_core::UtcTime last = run.events.back().at();
    orvo_core::ProtocolRun closed = run;
    closed.finished_at = last;
    closed.status = orvo_core::ProtocolStatus::Aborted;
    closed.events.push_back(orvo_core::ProtocolEvent::Aborted{last, "Steuerung während des Brandes neu gestartet"});

    QQuickItem* tile = item("", "text", "Protokolle");
    ASSERT_NE(tile, nullptr);
    tap(tile);
    EXPECT_NE(item("protocol_title_text", "Schrühbrand — abgebrochen"), nullptr);
    auto stored = orvo_core::ProtocolStore::load(orvo_core::protocols_dir(data_root()), run.id);
    ASSERT_TRUE(stored) << stored.error().text();
    EXPECT_EQ(stored.value(), closed);
    EXPECT_EQ(files_in(orvo_core::protocols_dir(data_root())).size(), 1u);
    EXPECT_EQ(g().navigation().status_message(), "");
}

}  // namespace
}  // namespace orvo_ui::app

/*
 * Checks loading and saving of the settings against real files in temporary directories. The load
 * tests write a file, load it and compare speed, display size and root with the expected values or
 * the defaults. The save tests provoke failures in the directory, the conversion and the write,
 * then look at the error text and at what is left on disk. Expected system messages carry Linux
 * error numbers.
 */
#include "orvo_core/src/settings.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <csignal>
#include <sys/resource.h>

#include "orvo_test_support/src/planted_files.hpp"
#include "orvo_test_support/src/bytes.hpp"
#include "orvo_test_support/src/file_size_limit.hpp"
#include "orvo_test_support/src/temp_dir.hpp"

namespace orvo_core {
namespace {

namespace fs = std::filesystem;
using orvo_test::read_bytes;
using orvo_test::TempDir;
using orvo_test::write_bytes;

// Runs the body with the working directory set to `dir`, as the application runs with its relative data root.
template <class F>
void in_directory(const fs::path& dir, F body) {
    // A failed ASSERT in the body returns from the body alone, so the old directory is still
    // restored afterwards.
    const fs::path old = fs::current_path();
    fs::current_path(dir);
    body();
    fs::current_path(old);
}

// The root does not exist, yet the result carries it, so that a later save knows where to write.
TEST(Settings, MissingFileGivesDefaultsInTheGivenRoot) {
    TempDir dir;
    const AppSettings s = AppSettings::load_or_default(dir.path / "nowhere");
    EXPECT_EQ(s.sim_speed, 10.0);
    EXPECT_EQ(s.display, (DisplaySettings{1024, 800}));
    EXPECT_EQ(s.data_root, dir.path / "nowhere");
}

TEST(Settings, FileContentsAndTheirFallbacks) {
    // No faulty row uses the default speed of 10, so getting 10.0 back shows that the file's value
    // was dropped and not merely read.
    const struct {
        const char* name;
        std::string text;
        double sim_speed;
        // Sizes are unsigned 32-bit numbers: 4294967296 is one past the largest, and 1024.0 is
        // refused for its float form although it is whole.
        std::uint32_t width, height;
    } cases[] = {
        {"speed only", R"({"sim_speed": 25})", 25.0, 1024, 800},
        {"all keys, unknown ones skipped",
         R"({"theme": 1, "display": {"height_px": 480, "dpi": [2], "width_px": 800}, "sim_speed": 2.5})", 2.5, 800,
         480},
        {"positional", R"([100, "x", [640, 480]])", 100.0, 640, 480},
        {"positional, display left out", R"([3])", 3.0, 1024, 800},
        {"empty object", "{}", 10.0, 1024, 800},
        // Any failure discards the whole file.
        {"display lacks height", R"({"sim_speed": 50, "display": {"width_px": 1280}})", 10.0, 1024, 800},
        {"speed as string", R"({"sim_speed": "25", "display": {"width_px": 800, "height_px": 480}})", 10.0, 1024,
         800},
        {"fractional width", R"({"sim_speed": 50, "display": {"width_px": 1280.5, "height_px": 800}})", 10.0, 1024,
         800},
        {"whole float width", R"({"sim_speed": 50, "display": {"width_px": 1024.0, "height_px": 800}})", 10.0, 1024,
         800},
        {"negative width", R"({"sim_speed": 50, "display": {"width_px": -1, "height_px": 800}})", 10.0, 1024, 800},
        {"width beyond 32 bits", R"({"sim_speed": 50, "display": {"width_px": 4294967296, "height_px": 800}})", 10.0,
         1024, 800},
        {"duplicate key", R"({"sim_speed": 50, "sim_speed": 60})", 10.0, 1024, 800},
        {"data root not a string", R"({"sim_speed": 50, "data_root": 5})", 10.0, 1024, 800},
        {"broken JSON", R"({"sim_speed": 50,)", 10.0, 1024, 800},
        {"trailing text", R"({"sim_speed": 50} x)", 10.0, 1024, 800},
        {"not UTF-8", "{\"sim_speed\": 50, \"data_root\": \"\xff\"}", 10.0, 1024, 800},
        // A hand-edited speed is kept in the slider's range, 1 to 100.
        {"absurd speed", R"({"sim_speed": 1e308})", 100.0, 1024, 800},
        {"speed above the slider", R"({"sim_speed": 100.5})", 100.0, 1024, 800},
        {"speed below the slider", R"({"sim_speed": 0.5})", 1.0, 1024, 800},
        {"negative speed", R"({"sim_speed": -1e308})", 1.0, 1024, 800},
        {"lowest speed, array form", R"([1, "data"])", 1.0, 1024, 800},
        {"highest speed", R"({"sim_speed": 100})", 100.0, 1024, 800},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh directory for each row keeps one row's file from reaching the next.
        TempDir dir;
        write_bytes(dir.path / "settings.json", c.text);
        const AppSettings s = AppSettings::load_or_default(dir.path);
        EXPECT_EQ(s.sim_speed, c.sim_speed);
        EXPECT_EQ(s.display, (DisplaySettings{c.width, c.height}));
        EXPECT_EQ(s.data_root, dir.path);
        // A faulty file stays untouched on disk.
        EXPECT_EQ(read_bytes(dir.path / "settings.json"), c.text);
    }
}

TEST(Settings, SavingWritesTheRootItWasLoadedFromAndCreatesIt) {
    TempDir dir;
    in_directory(dir.path, [] {
        fs::create_directories("data");
        write_bytes("data/settings.json", R"({"sim_speed": 25, "data_root": "/somewhere/else"})");
        AppSettings s = AppSettings::load_or_default("data");
        EXPECT_EQ(s.data_root, fs::path("data"));
        EXPECT_EQ(s.sim_speed, 25.0);
        // With the directory gone, the save below succeeds only if it creates the directory again.
        fs::remove_all("data");

        s.sim_speed = 10.0;
        auto saved = s.save();
        ASSERT_TRUE(saved.ok()) << saved.error().text();
        // The exact text fixes key order, two-space indent, the ".0" of a whole speed and the
        // missing final newline. The root is the relative "data" given to the load, not the
        // "/somewhere/else" read from the file.
        EXPECT_EQ(read_bytes("data/settings.json"), "{\n"
                                                    "  \"sim_speed\": 10.0,\n"
                                                    "  \"data_root\": \"data\",\n"
                                                    "  \"display\": {\n"
                                                    "    \"width_px\": 1024,\n"
                                                    "    \"height_px\": 800\n"
                                                    "  }\n"
                                                    "}");
        // Closes the circle: the member-wise comparison covers speed, root and display together.
        EXPECT_EQ(AppSettings::load_or_default("data"), s);
    });
}

TEST(Settings, SaveFailures) {
    TempDir dir;
    write_bytes(dir.path / "plain", "x");
    AppSettings below_file;
    // "plain" is a regular file, so no directory can be made beneath it and the save stops before
    // any conversion.
    below_file.data_root = dir.path / "plain" / "data";
    auto io = below_file.save();
    ASSERT_FALSE(io.ok());
    EXPECT_EQ(io.error().text(), "IO-Fehler: Not a directory (os error 20)");
    EXPECT_EQ(io.error().cause_text(), "Not a directory (os error 20)");

    AppSettings not_utf8;
    // The byte 0xff never occurs in UTF-8, but Linux accepts it in a file name. The directory can
    // therefore be made, and it is the conversion that fails.
    not_utf8.data_root = dir.path / "bad\xff";
    auto json = not_utf8.save();
    ASSERT_FALSE(json.ok());
    EXPECT_EQ(json.error().text(), "JSON-Fehler: path contains invalid UTF-8 characters");
    EXPECT_FALSE(fs::exists(not_utf8.data_root / "settings.json"));

    // A speed that is not a number has no JSON form; the previous file stays.
    AppSettings not_a_number;
    not_a_number.data_root = dir.path / "nan";
    // This first save has to succeed, to leave a file that the failing one could damage.
    ASSERT_TRUE(not_a_number.save().ok());
    const std::string before = read_bytes(not_a_number.data_root / "settings.json");
    // Set directly, the NaN passes by the limit that loading applies and reaches the conversion.
    not_a_number.sim_speed = std::nan("");
    auto nan = not_a_number.save();
    ASSERT_FALSE(nan.ok());
    EXPECT_EQ(nan.error().text(), "JSON-Fehler: number is not finite: NaN");
    EXPECT_EQ(read_bytes(not_a_number.data_root / "settings.json"), before);
}

TEST(Settings, FailedWriteKeepsThePreviousFile) {
    TempDir dir;
    AppSettings s = AppSettings::load_or_default(dir.path);
    // 42 differs from both the default 10 and the 99 tried later, so the final load can tell the
    // old file from a fallback and from the new value.
    s.sim_speed = 42.0;
    ASSERT_TRUE(s.save().ok());
    const std::string before = read_bytes(dir.path / "settings.json");

    // A file-size limit makes the write fail partway, as a full disk would.
    s.sim_speed = 99.0;
    const auto failed = [&] {
        // The limit lives only inside the lambda, so the reads and checks that follow run without
        // it. Sixteen bytes end within the line that holds the speed, well before the text is
        // complete.
        orvo_test::FileSizeLimit limit(16);
        return s.save();
    }();

    ASSERT_FALSE(failed.ok());
    EXPECT_EQ(failed.error().text(), "IO-Fehler: File too large (os error 27)");
    EXPECT_EQ(read_bytes(dir.path / "settings.json"), before);
    EXPECT_EQ(AppSettings::load_or_default(dir.path).sim_speed, 42.0);
    // One entry means that the failed write left no additional file beside the settings.
    EXPECT_EQ(std::distance(fs::directory_iterator(dir.path), fs::directory_iterator()), 1);
}

// A settings file that is not a regular file of sensible size is unreadable: the defaults, at once.
TEST(Settings, PlantedFileGivesTheDefaults) {
    for (const orvo_test::PlantedCase& c : orvo_test::planted_cases) {
        TempDir dir;
        orvo_test::plant(c.kind, dir.path / "settings.json");
        // Comparing whole objects shows that the given root is kept while speed and display fall
        // back.
        AppSettings expected;
        expected.data_root = dir.path;
        EXPECT_EQ(AppSettings::load_or_default(dir.path), expected) << c.name;
    }
}

// Read up to the limit of settings files; one byte more is unreadable, which gives the defaults.
TEST(Settings, FileIsReadUpToItsLimit) {
    // The limit is 64 << 10 = 65536 bytes, so the two rounds use files of 65536 and 65537 bytes.
    for (const std::size_t over : {std::size_t{0}, std::size_t{1}}) {
        TempDir dir;
        write_bytes(dir.path / "settings.json", orvo_test::padded(R"({"sim_speed": 25})", max_settings_file_bytes + over));
        // The first round also shows that the padding leaves the JSON readable; otherwise the 10.0
        // of the second could come from a parse error instead of the size.
        EXPECT_EQ(AppSettings::load_or_default(dir.path).sim_speed, over == 0 ? 25.0 : 10.0) << over;
    }
}

}  // namespace
}  // namespace orvo_core

// The built program, started in a working directory where something that is not one of its files stands in place
// of one: the start must go on past it, never hang on it, abort on it or read it without end.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/inotify.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <optional>
#include <string>

#include "orvo_core/src/protocol.hpp"
#include "orvo_core/src/storage.hpp"
#include "orvo_test_support/src/bytes.hpp"
#include "orvo_test_support/src/planted_files.hpp"
#include "orvo_test_support/src/temp_dir.hpp"

extern char** environ;

namespace orvo_ui::app {
namespace {

namespace fs = std::filesystem;
using orvo_test::Planted;
using orvo_test::TempDir;

// Far more than a start takes on a loaded machine; only a start that hangs waits this long.
constexpr std::chrono::seconds start_deadline{60};

// The program running in `dir` with the offscreen platform, its output in dir/output.txt; killed and reaped at
// the end of the test whatever happened.
class RunningApp {
public:
    explicit RunningApp(const fs::path& dir) : output_(dir / "output.txt") {
        const std::string where = dir.string();
        const std::string out = output_.string();
        char* const argv[] = {const_cast<char*>("env"), const_cast<char*>("-C"), const_cast<char*>(where.c_str()),
                              const_cast<char*>("QT_QPA_PLATFORM=offscreen"), const_cast<char*>(ORVO_BINARY),
                              nullptr};
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
        posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        posix_spawn_file_actions_adddup2(&actions, STDOUT_FILENO, STDERR_FILENO);
        if (posix_spawnp(&pid_, "env", &actions, nullptr, argv, environ) != 0) pid_ = -1;
        posix_spawn_file_actions_destroy(&actions);
    }
    ~RunningApp() {
        if (pid_ > 0 && !status_) {
            ::kill(pid_, SIGKILL);
            ::waitpid(pid_, nullptr, 0);
        }
    }
    RunningApp(const RunningApp&) = delete;
    RunningApp& operator=(const RunningApp&) = delete;

    bool started() const { return pid_ > 0; }
    // The wait status once the program has ended; nothing while it runs.
    std::optional<int> ended() {
        int status = 0;
        if (!status_ && ::waitpid(pid_, &status, WNOHANG) == pid_) status_ = status;
        return status_;
    }
    std::string output() const { return orvo_test::read_bytes(output_); }

private:
    fs::path output_;
    pid_t pid_ = -1;
    std::optional<int> status_;
};

// Waits until the program has closed the file `name` of the watched directory after reading it. Gives "" then,
// or what went wrong instead.
std::string wait_for_close(int watch, RunningApp& app, const std::string& name) {
    const auto deadline = std::chrono::steady_clock::now() + start_deadline;
    alignas(inotify_event) char buffer[4096];
    while (std::chrono::steady_clock::now() < deadline) {
        if (auto status = app.ended()) return "the program ended (wait status " + std::to_string(*status) + ")";
        pollfd p{watch, POLLIN, 0};
        if (::poll(&p, 1, 100) <= 0) continue;
        const ssize_t n = ::read(watch, buffer, sizeof buffer);
        for (ssize_t at = 0; at < n;) {
            const auto* event = reinterpret_cast<const inotify_event*>(buffer + at);
            if (event->len > 0 && name == event->name) return "";
            at += static_cast<ssize_t>(sizeof(inotify_event) + event->len);
        }
    }
    return "no sign of the start getting past the planted file within the deadline";
}

TEST(StartUp, PlantedFilesNeitherBlockNorAbortTheStart) {
    const struct {
        const char* name;
        const char* path;  // relative to the working directory
        Planted kind;
    } cases[] = {
        {"FIFO as a program file", "data/programs/x.json", Planted::Fifo},
        {"FIFO as a protocol file", "data/protocols/x.json", Planted::Fifo},
        {"FIFO as the application's tag file", "installed-app-version", Planted::Fifo},
        {"FIFO as settings.json", "data/settings.json", Planted::Fifo},
        {"FIFO as deploy.json", "data/deploy.json", Planted::Fifo},
        {"link to /dev/zero as a program file", "data/programs/x.json", Planted::DeviceLink},
        {"link to /dev/zero as settings.json", "data/settings.json", Planted::DeviceLink},
        {"link to /dev/zero as versions.json", "data/versions.json", Planted::DeviceLink},
        {"directory as a program file", "data/programs/x.json", Planted::Directory},
        {"file above the size limit as a program file", "data/programs/x.json", Planted::Oversized},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir temp;
        const fs::path protocols = temp.path / "data" / "protocols";
        fs::create_directories(temp.path / "data" / "programs");
        fs::create_directories(protocols);
        // The protocol list is the last thing the start reads before the window's event loop: once this file
        // has been read, every file before it has been dealt with.
        const orvo_core::ProtocolRun sentinel = orvo_core::ProtocolLog::start(orvo_core::Uuid::new_v4(), "P").run();
        ASSERT_TRUE(orvo_core::ProtocolStore::save(protocols, sentinel));
        orvo_test::plant(c.kind, temp.path / c.path);
        const fs::path planted = temp.path / c.path;
        const bool planted_protocol = planted.parent_path() == protocols;
        // A failing protocol file ends the list where it stands, so that file itself is waited for then.
        const std::string awaited = planted_protocol ? planted.filename().string() : sentinel.id.to_string() + ".json";

        const int watch = ::inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
        ASSERT_GE(watch, 0);
        ASSERT_GE(::inotify_add_watch(watch, protocols.c_str(), IN_CLOSE_NOWRITE), 0);
        RunningApp app(temp.path);
        ASSERT_TRUE(app.started());
        const std::string outcome = wait_for_close(watch, app, awaited);
        ::close(watch);
        EXPECT_EQ(outcome, "") << app.output();
        EXPECT_EQ(app.ended(), std::nullopt) << app.output();
    }
}

}  // namespace
}  // namespace orvo_ui::app

#include "orvo_deploy/src/process.hpp"

#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/syscall.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <unicode/utf8.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <climits>
#include <cstdint>
#include <thread>
#include <vector>

#include "orvo_core/src/atomic_file.hpp"

extern char** environ;

namespace orvo_deploy::process {

namespace {

using Clock = std::chrono::steady_clock;
using std::chrono::milliseconds;

// Between SIGTERM and SIGKILL: time for a tool to clean up after itself (git removes a half-made clone).
constexpr milliseconds default_kill_grace{2000};

// ---- the runs with a time limit, for ending them at the application's end ----
//
// Slots hold the process group of every run with a time limit while it is under way. A signal handler reads
// them, so they are lock-free atomics in static storage and nothing else. Far more slots than the application
// ever has tools running at once (one Wi-Fi and one version operation); a run that finds none free is simply
// not ended early.
std::array<std::atomic<pid_t>, 32> limited_groups{};
static_assert(std::atomic<pid_t>::is_always_lock_free);
std::atomic<bool> application_ending{false};

std::atomic<std::int64_t> override_limit_ms{0};
std::atomic<std::int64_t> override_grace_ms{0};

// Sends the signal to the group, and for SIGTERM also SIGCONT: a tool stopped for reading a terminal it does
// not own (a prompt for credentials) would otherwise keep SIGTERM pending for good.
void signal_group(pid_t group, int sig) {
    ::kill(-group, sig);
    if (sig == SIGTERM) ::kill(-group, SIGCONT);
}

void signal_limited_groups(int sig) {
    for (std::atomic<pid_t>& slot : limited_groups) {
        const pid_t group = slot.load();
        if (group > 0) signal_group(group, sig);
    }
}

bool any_limited_group() {
    return std::any_of(limited_groups.begin(), limited_groups.end(),
                       [](const std::atomic<pid_t>& slot) { return slot.load() != 0; });
}

// Holds a slot for the group while the run is under way; the slot is freed before the child is reaped, so an
// ending application never signals a group id that may already be free for reuse.
class GroupRegistration {
public:
    explicit GroupRegistration(pid_t group) {
        for (std::atomic<pid_t>& slot : limited_groups) {
            pid_t expected = 0;
            if (slot.compare_exchange_strong(expected, group)) {
                slot_ = &slot;
                return;
            }
        }
    }
    ~GroupRegistration() {
        if (slot_) slot_->store(0);
    }
    GroupRegistration(const GroupRegistration&) = delete;
    GroupRegistration& operator=(const GroupRegistration&) = delete;

private:
    std::atomic<pid_t>* slot_ = nullptr;
};

extern "C" void end_limited_children_and_die(int sig) {
    // Only async-signal-safe calls here: lock-free atomic loads, kill, signal, raise.
    signal_limited_groups(SIGTERM);
    ::signal(sig, SIG_DFL);
    ::raise(sig);
}

// Closes the descriptor once, whichever way the function that owns it is left.
class Fd {
public:
    Fd() = default;
    explicit Fd(int fd) : fd_(fd) {}
    Fd(const Fd&) = delete;
    Fd& operator=(const Fd&) = delete;
    ~Fd() { reset(); }

    int get() const { return fd_; }
    bool open() const { return fd_ >= 0; }
    void reset(int fd = -1) {
        if (fd_ >= 0) ::close(fd_);
        fd_ = fd;
    }

private:
    int fd_ = -1;
};

// Both ends close-on-exec: the child gets only the ends it is given through dup2, which clears the flag.
int make_pipe(Fd& read_end, Fd& write_end) {
    int fds[2];
    if (::pipe2(fds, O_CLOEXEC) != 0) return errno;
    read_end.reset(fds[0]);
    write_end.reset(fds[1]);
    return 0;
}

// Standard input with content is a socket pair rather than a pipe: writing to it with MSG_NOSIGNAL cannot
// raise SIGPIPE in this process when the child exits without reading everything.
int make_input(Fd& parent_end, Fd& child_end) {
    int fds[2];
    if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, fds) != 0) return errno;
    parent_end.reset(fds[0]);
    child_end.reset(fds[1]);
    if (::shutdown(parent_end.get(), SHUT_RD) != 0 || ::shutdown(child_end.get(), SHUT_WR) != 0) return errno;
    const int flags = ::fcntl(parent_end.get(), F_GETFL);
    if (flags < 0 || ::fcntl(parent_end.get(), F_SETFL, flags | O_NONBLOCK) != 0) return errno;
    return 0;
}

struct SpawnSetup {
    posix_spawn_file_actions_t actions;
    posix_spawnattr_t attr;
    bool actions_ready = false;
    bool attr_ready = false;
    ~SpawnSetup() {
        if (actions_ready) posix_spawn_file_actions_destroy(&actions);
        if (attr_ready) posix_spawnattr_destroy(&attr);
    }
};

// Reads what is there, keeping at most `max_kept_output` bytes in `into` and dropping the rest; closes the
// descriptor at end of output or on a read error.
void drain(Fd& fd, std::string& into, bool& overflow) {
    std::array<char, 65536> buffer;
    for (;;) {
        const ssize_t n = ::read(fd.get(), buffer.data(), buffer.size());
        if (n > 0) {
            const size_t got = static_cast<size_t>(n);
            const size_t keep = std::min(got, max_kept_output - std::min(into.size(), max_kept_output));
            into.append(buffer.data(), keep);
            if (keep < got) overflow = true;
            return;
        }
        if (n < 0 && errno == EINTR) continue;
        if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) return;
        fd.reset();
        return;
    }
}

// Writes as much of the rest of the input as the socket takes; closes it when all is written or the child
// stopped reading.
void feed(Fd& fd, std::string_view& rest) {
    while (!rest.empty()) {
        const ssize_t n = ::send(fd.get(), rest.data(), rest.size(), MSG_NOSIGNAL | MSG_DONTWAIT);
        if (n > 0) {
            rest.remove_prefix(static_cast<size_t>(n));
            continue;
        }
        if (n < 0 && errno == EINTR) continue;
        if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) return;
        break;
    }
    fd.reset();
}

// The limit a run really gets, and the wait between SIGTERM and SIGKILL: the test seam's when it is set.
TimeLimit effective_limit(const TimeLimit& asked) {
    if (!asked) return until_done;
    if (const std::int64_t ms = override_limit_ms.load(); ms > 0) return milliseconds(ms);
    return asked;
}

milliseconds kill_grace() {
    if (const std::int64_t ms = override_grace_ms.load(); ms > 0) return milliseconds(ms);
    return default_kill_grace;
}

// Milliseconds from now until `when` for poll, rounded up so that the wake-up is never early.
int poll_timeout(Clock::time_point now, Clock::time_point when) {
    const auto left = std::chrono::ceil<milliseconds>(when - now).count();
    return static_cast<int>(std::clamp<std::int64_t>(left, 0, INT_MAX));
}

// A descriptor that becomes readable when the process exits, or -1. Through the system call: the C library's
// declaration of it is not usable from C++ in every version.
int open_process_descriptor(pid_t pid) {
#ifdef SYS_pidfd_open
    return static_cast<int>(::syscall(SYS_pidfd_open, pid, 0));
#else
    (void)pid;
    return -1;
#endif
}

// The child is a zombie (or gone), without reaping it.
bool has_exited(pid_t pid) {
    siginfo_t info{};
    return ::waitid(P_PID, static_cast<id_t>(pid), &info, WEXITED | WNOHANG | WNOWAIT) == 0 && info.si_pid == pid;
}

}  // namespace

std::string SpawnError::text() const { return orvo_core::os_error_text(error); }

orvo_core::Result<ProcessOutput, SpawnError> run_process(std::string_view program,
                                                        std::span<const std::string_view> args,
                                                        const RunOptions& options) {
    // An argument vector cannot carry a NUL byte; cutting the argument there would pass a different value.
    if (program.find('\0') != std::string_view::npos) return orvo_core::err(SpawnError{EINVAL});
    for (std::string_view a : args) {
        if (a.find('\0') != std::string_view::npos) return orvo_core::err(SpawnError{EINVAL});
    }
    const TimeLimit limit = effective_limit(options.time_limit);
    // A tool that only reads has nothing left to do for an application that is ending.
    if (limit && application_ending.load()) return orvo_core::err(SpawnError{ECANCELED});

    std::vector<std::string> storage;
    storage.reserve(args.size() + 1);
    storage.emplace_back(program);
    for (std::string_view a : args) storage.emplace_back(a);
    std::vector<char*> argv;
    argv.reserve(storage.size() + 1);
    for (std::string& s : storage) argv.push_back(s.data());
    argv.push_back(nullptr);

    Fd out_read, out_write, err_read, err_write, in_parent, in_child;
    if (int rc = make_pipe(out_read, out_write)) return orvo_core::err(SpawnError{rc});
    if (int rc = make_pipe(err_read, err_write)) return orvo_core::err(SpawnError{rc});
    if (options.stdin_text) {
        if (int rc = make_input(in_parent, in_child)) return orvo_core::err(SpawnError{rc});
    }

    SpawnSetup setup;
    if (int rc = posix_spawn_file_actions_init(&setup.actions)) return orvo_core::err(SpawnError{rc});
    setup.actions_ready = true;
    if (int rc = posix_spawnattr_init(&setup.attr)) return orvo_core::err(SpawnError{rc});
    setup.attr_ready = true;

    int rc = 0;
    if (in_child.open()) {
        rc = posix_spawn_file_actions_adddup2(&setup.actions, in_child.get(), STDIN_FILENO);
    } else {
        rc = posix_spawn_file_actions_addopen(&setup.actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    }
    if (rc == 0) rc = posix_spawn_file_actions_adddup2(&setup.actions, out_write.get(), STDOUT_FILENO);
    if (rc == 0) rc = posix_spawn_file_actions_adddup2(&setup.actions, err_write.get(), STDERR_FILENO);
    // Nothing else reaches the tool: descriptors this process got without close-on-exec (from a library, or from
    // the shell that started it) are closed in the child once the three above are in place.
    if (rc == 0) rc = posix_spawn_file_actions_addclosefrom_np(&setup.actions, STDERR_FILENO + 1);

    // The child starts with no blocked signals and every signal at its default action, whatever this process
    // (or the thread calling here) has blocked or ignored; an ignored SIGPIPE would otherwise be inherited.
    sigset_t none, all;
    sigemptyset(&none);
    sigfillset(&all);
    if (rc == 0) rc = posix_spawnattr_setsigmask(&setup.attr, &none);
    if (rc == 0) rc = posix_spawnattr_setsigdefault(&setup.attr, &all);
    // A process group of its own, led by the child: ending the group ends what the tool started too.
    if (rc == 0) rc = posix_spawnattr_setpgroup(&setup.attr, 0);
    if (rc == 0) {
        rc = posix_spawnattr_setflags(&setup.attr,
                                      POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF | POSIX_SPAWN_SETPGROUP);
    }
    if (rc != 0) return orvo_core::err(SpawnError{rc});

    pid_t pid = -1;
    // glibc reports a failed exec (ENOENT, EACCES, ...) through the return value, not as an exit status.
    rc = posix_spawnp(&pid, storage.front().c_str(), &setup.actions, &setup.attr, argv.data(), environ);
    if (rc != 0) return orvo_core::err(SpawnError{rc});

    // Only the child keeps its ends; end of output is seen once it (and anything it started) has closed them.
    out_write.reset();
    err_write.reset();
    in_child.reset();

    std::optional<GroupRegistration> registration;
    if (limit) registration.emplace(pid);
    // The application began to end while this tool was being started: it missed the ending, so it ends itself.
    if (limit && application_ending.load()) signal_group(pid, SIGTERM);
    // Tells when the child has exited while its outputs may still be open; only a run with a limit needs it. On
    // a kernel without process descriptors the exit is looked at every few milliseconds instead.
    Fd exit_fd(limit ? open_process_descriptor(pid) : -1);

    enum class Phase { Running, Terminating, Killed };
    Phase phase = Phase::Running;
    const milliseconds grace = kill_grace();
    Clock::time_point next_step = limit ? Clock::now() + *limit : Clock::time_point::max();
    bool exited = false;

    ProcessOutput output;
    std::string_view input = options.stdin_text.value_or(std::string_view{});
    for (;;) {
        const bool streams_open = out_read.open() || err_read.open() || in_parent.open();
        if (!streams_open && (!limit || exited)) break;

        int timeout = -1;
        if (limit) {
            const Clock::time_point now = Clock::now();
            if (now >= next_step) {
                if (phase == Phase::Running) {
                    signal_group(pid, SIGTERM);
                    output.timed_out = limit;
                    phase = Phase::Terminating;
                } else if (phase == Phase::Terminating) {
                    signal_group(pid, SIGKILL);
                    phase = Phase::Killed;
                } else {
                    // Whatever still holds the outputs open has left the group; the child itself is gone.
                    break;
                }
                next_step = now + grace;
                continue;
            }
            timeout = poll_timeout(now, next_step);
            if (!exit_fd.open() && !streams_open) timeout = std::min(timeout, 10);
        }

        std::array<pollfd, 4> fds{};
        nfds_t count = 0;
        int out_index = -1, err_index = -1, in_index = -1, exit_index = -1;
        if (out_read.open()) {
            out_index = static_cast<int>(count);
            fds[count++] = pollfd{out_read.get(), POLLIN, 0};
        }
        if (err_read.open()) {
            err_index = static_cast<int>(count);
            fds[count++] = pollfd{err_read.get(), POLLIN, 0};
        }
        if (in_parent.open()) {
            in_index = static_cast<int>(count);
            fds[count++] = pollfd{in_parent.get(), POLLOUT, 0};
        }
        if (limit && !exited && exit_fd.open()) {
            exit_index = static_cast<int>(count);
            fds[count++] = pollfd{exit_fd.get(), POLLIN, 0};
        }
        const int ready = ::poll(fds.data(), count, timeout);
        if (ready < 0) {
            if (errno == EINTR) continue;
            // Polling itself failed; stop reading and only collect the exit status.
            break;
        }
        const auto fired = [&](int index) { return index >= 0 && fds[static_cast<size_t>(index)].revents != 0; };
        if (fired(out_index)) drain(out_read, output.stdout_bytes, output.stdout_overflow);
        if (fired(err_index)) drain(err_read, output.stderr_bytes, output.stderr_overflow);
        if (fired(in_index)) feed(in_parent, input);
        if (limit && !exited) exited = exit_fd.open() ? fired(exit_index) : has_exited(pid);
    }
    // Closing our ends first means a child still writing gets EPIPE instead of blocking the wait below.
    out_read.reset();
    err_read.reset();
    in_parent.reset();
    registration.reset();

    int status = 0;
    while (::waitpid(pid, &status, 0) < 0) {
        // The child was reaped elsewhere (SIGCHLD ignored): its outcome is unknown, which must not pass for
        // success.
        if (errno != EINTR) return orvo_core::err(SpawnError{errno});
    }
    if (WIFSIGNALED(status)) {
        output.exit = ProcessExit{ProcessExit::Kind::Signaled, WTERMSIG(status)};
    } else {
        output.exit = ProcessExit{ProcessExit::Kind::Exited, WIFEXITED(status) ? WEXITSTATUS(status) : 0};
    }
    return output;
}

namespace {

constexpr std::string_view replacement_character = "\xef\xbf\xbd";

// The length of the well-formed sequence at `pos`, or the negative length of the ill-formed part that one
// U+FFFD replaces (ICU's rule: the maximal subpart of a sequence, as Unicode recommends).
std::int32_t sequence_at(std::string_view text, size_t pos) {
    const auto* s = reinterpret_cast<const std::uint8_t*>(text.data() + pos);
    // A window of at most four bytes, so that ICU's 32-bit offsets never limit the length of the text.
    const auto window = static_cast<std::int32_t>(std::min<size_t>(4, text.size() - pos));
    std::int32_t step = 0;
    UChar32 c = 0;
    U8_NEXT(s, step, window, c);
    return c < 0 ? -step : step;
}

}  // namespace

void make_utf8_lossy(std::string& bytes) {
    size_t pos = 0;
    // Most output is well-formed: find the first ill-formed byte before copying anything.
    for (; pos < bytes.size(); ++pos) {
        if (static_cast<std::uint8_t>(bytes[pos]) < 0x80) continue;
        const std::int32_t step = sequence_at(bytes, pos);
        if (step < 0) break;
        pos += static_cast<size_t>(step) - 1;
    }
    if (pos == bytes.size()) return;

    std::string out;
    out.reserve(bytes.size() + bytes.size() / 8);
    out.append(bytes, 0, pos);
    while (pos < bytes.size()) {
        if (static_cast<std::uint8_t>(bytes[pos]) < 0x80) {
            out.push_back(bytes[pos++]);
            continue;
        }
        const std::int32_t step = sequence_at(bytes, pos);
        if (step < 0) {
            out.append(replacement_character);
            pos += static_cast<size_t>(-step);
        } else {
            out.append(bytes, pos, static_cast<size_t>(step));
            pos += static_cast<size_t>(step);
        }
    }
    bytes = std::move(out);
}

std::string utf8_lossy(std::string_view bytes) {
    std::string text(bytes);
    make_utf8_lossy(text);
    return text;
}

std::string bounded_error_line(std::string_view line) {
    if (line.size() <= max_error_line_bytes) return std::string(line);
    size_t cut = max_error_line_bytes;
    while (cut > 0 && (static_cast<std::uint8_t>(line[cut]) & 0xC0) == 0x80) --cut;
    std::string out(line.substr(0, cut));
    out.append("\u2026");
    return out;
}

std::string output_too_large_text(std::string_view program) {
    return "Ausgabe von " + std::string(program) + " zu groß (mehr als " +
           std::to_string(max_kept_output >> 20) + " MiB)";
}

std::string timed_out_text(std::string_view program, milliseconds limit) {
    const std::int64_t ms = limit.count();
    std::string duration;
    if (ms >= 60000 && ms % 60000 == 0) {
        duration = std::to_string(ms / 60000) + " min";
    } else if (ms % 1000 == 0) {
        duration = std::to_string(ms / 1000) + " s";
    } else {
        duration = std::to_string(ms) + " ms";
    }
    return std::string(program) + " nach " + duration + " abgebrochen (Zeitlimit überschritten)";
}

void end_limited_children(milliseconds grace) {
    application_ending.store(true);
    signal_limited_groups(SIGTERM);
    const Clock::time_point until = Clock::now() + grace;
    while (any_limited_group() && Clock::now() < until) std::this_thread::sleep_for(milliseconds(10));
    signal_limited_groups(SIGKILL);
}

void end_limited_children_on_signals() {
    for (const int sig : {SIGINT, SIGTERM, SIGHUP}) {
        struct sigaction current {};
        if (::sigaction(sig, nullptr, &current) != 0) continue;
        // An ignored signal (as under nohup) stays ignored, and a handler someone else installed stays.
        if ((current.sa_flags & SA_SIGINFO) != 0 || current.sa_handler != SIG_DFL) continue;
        struct sigaction action {};
        action.sa_handler = end_limited_children_and_die;
        sigemptyset(&action.sa_mask);
        ::sigaction(sig, &action, nullptr);
    }
}

void set_time_limit_override(std::optional<TimeLimitOverride> override_limits) {
    override_limit_ms.store(override_limits ? std::max<std::int64_t>(override_limits->limit.count(), 1) : 0);
    override_grace_ms.store(override_limits ? std::max<std::int64_t>(override_limits->grace.count(), 1) : 0);
}

}  // namespace orvo_deploy::process

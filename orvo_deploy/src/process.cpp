#include "orvo_deploy/src/process.hpp"

#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <unicode/unistr.h>

#include <array>
#include <vector>

#include "orvo_core/src/atomic_file.hpp"

extern char** environ;

namespace orvo_deploy::process {

namespace {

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

// Reads what is there; closes the descriptor at end of output or on a read error.
void drain(Fd& fd, std::string& into) {
    std::array<char, 65536> buffer;
    for (;;) {
        const ssize_t n = ::read(fd.get(), buffer.data(), buffer.size());
        if (n > 0) {
            into.append(buffer.data(), static_cast<size_t>(n));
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
    if (rc == 0) rc = posix_spawnattr_setflags(&setup.attr, POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF);
    if (rc != 0) return orvo_core::err(SpawnError{rc});

    pid_t pid = -1;
    // glibc reports a failed exec (ENOENT, EACCES, ...) through the return value, not as an exit status.
    rc = posix_spawnp(&pid, storage.front().c_str(), &setup.actions, &setup.attr, argv.data(), environ);
    if (rc != 0) return orvo_core::err(SpawnError{rc});

    // Only the child keeps its ends; end of output is seen once it (and anything it started) has closed them.
    out_write.reset();
    err_write.reset();
    in_child.reset();

    ProcessOutput output;
    std::string_view input = options.stdin_text.value_or(std::string_view{});
    while (out_read.open() || err_read.open() || in_parent.open()) {
        std::array<pollfd, 3> fds{};
        nfds_t count = 0;
        int out_index = -1, err_index = -1, in_index = -1;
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
        const int ready = ::poll(fds.data(), count, -1);
        if (ready < 0) {
            if (errno == EINTR) continue;
            // Polling itself failed; stop reading and only collect the exit status.
            break;
        }
        if (out_index >= 0 && fds[static_cast<size_t>(out_index)].revents != 0) drain(out_read, output.stdout_bytes);
        if (err_index >= 0 && fds[static_cast<size_t>(err_index)].revents != 0) drain(err_read, output.stderr_bytes);
        if (in_index >= 0 && fds[static_cast<size_t>(in_index)].revents != 0) feed(in_parent, input);
    }
    // Closing our ends first means a child still writing gets EPIPE instead of blocking the wait below.
    out_read.reset();
    err_read.reset();
    in_parent.reset();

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

std::string utf8_lossy(std::string_view bytes) {
    std::string out;
    out.reserve(bytes.size());
    // ICU takes 32-bit lengths; very large outputs go in pieces that end before the lead byte of a sequence.
    constexpr size_t piece = size_t{1} << 30;
    while (!bytes.empty()) {
        size_t n = bytes.size();
        if (n > piece) {
            n = piece;
            for (int back = 0; back < 3 && (static_cast<unsigned char>(bytes[n]) & 0xC0) == 0x80; ++back) --n;
        }
        icu::UnicodeString::fromUTF8(icu::StringPiece(bytes.data(), static_cast<int32_t>(n))).toUTF8String(out);
        bytes.remove_prefix(n);
    }
    return out;
}

}  // namespace orvo_deploy::process

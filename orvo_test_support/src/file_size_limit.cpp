#include "orvo_test_support/src/file_size_limit.hpp"

#include <csignal>

namespace orvo_test {

FileSizeLimit::FileSizeLimit(std::uintmax_t bytes) {
    // Without this the write past the limit would end the process with SIGXFSZ.
    std::signal(SIGXFSZ, SIG_IGN);
    ::getrlimit(RLIMIT_FSIZE, &old_);
    rlimit limited = old_;
    limited.rlim_cur = static_cast<rlim_t>(bytes);
    ::setrlimit(RLIMIT_FSIZE, &limited);
}

FileSizeLimit::~FileSizeLimit() { ::setrlimit(RLIMIT_FSIZE, &old_); }

}  // namespace orvo_test

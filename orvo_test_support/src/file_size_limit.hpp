#pragma once
// The full-disk simulation: while the object lives, every write that would make a file larger than the limit
// fails with EFBIG ("File too large") partway, as a full disk would, instead of ending the process.

#include <cstdint>

#include <sys/resource.h>

namespace orvo_test {

class FileSizeLimit {
public:
    explicit FileSizeLimit(std::uintmax_t bytes);
    ~FileSizeLimit();
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

private:
    rlimit old_{};
};

}  // namespace orvo_test

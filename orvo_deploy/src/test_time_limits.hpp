#pragma once
// Short time limits for the tests of silent tools: while an instance lives, every run with a time limit gets
// this one, and SIGKILL follows SIGTERM after `grace`.

#include <chrono>
#include <optional>

#include "orvo_deploy/src/process.hpp"

namespace orvo_deploy::fakes {

class ShortTimeLimits {
public:
    explicit ShortTimeLimits(std::chrono::milliseconds limit,
                             std::chrono::milliseconds grace = std::chrono::milliseconds(300)) {
        process::set_time_limit_override(process::TimeLimitOverride{limit, grace});
    }
    ~ShortTimeLimits() { process::set_time_limit_override(std::nullopt); }
    ShortTimeLimits(const ShortTimeLimits&) = delete;
    ShortTimeLimits& operator=(const ShortTimeLimits&) = delete;
};

}  // namespace orvo_deploy::fakes

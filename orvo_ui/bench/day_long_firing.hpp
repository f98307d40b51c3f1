#pragma once
// The stored protocols of a kiln in daily use, for the benchmarks: 100 firings of 24 hours each.

#include "orvo_core/src/protocol.hpp"

namespace orvo_bench {

constexpr int protocol_count = 100;
constexpr int firing_hours = 24;

// The n-th of the protocol_count firings, the last one ending about now: the start with its confirmation, a
// long heating ramp, a hold and natural cooling, a sample every 30 s with the kiln's temperature as the
// simulation computes it (full double precision), the step boundaries and the end.
orvo_core::ProtocolRun day_long_firing(int n);

}  // namespace orvo_bench

#pragma once
// Counts every heap allocation of the benchmark program, so a benchmark can
// show that its timed loop allocates nothing once warm.

#include <cstdint>

namespace ov::bench {

std::uint64_t allocations();

}  // namespace ov::bench

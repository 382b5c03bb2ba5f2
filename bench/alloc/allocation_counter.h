#pragma once
// Counts heap allocations on the calling thread, for benchmarks that check
// "nothing allocated per frame". Linking bench_allocation_counter replaces
// the program's global operator new and delete (they still use malloc).
//
// What is counted, while a CountAllocations scope is open on a thread:
// - `ours`: every operator new on that thread: our code and the standard
//   library working for it (strings, vectors, std::function, shared_ptr).
// - `driver`: operator new inside a plat::DriverAllocations scope, i.e. the
//   renderer's GL calls (Mesa's LLVM compiling a shader variant is C++).
// Not seen at all: C libraries calling malloc themselves (Mesa, SDL, libpng)
// and other threads (the rasteriser's workers).
//
//     bench::CountAllocations count;
//     runOneFrame();
//     state.counters["allocations_per_frame"] = count.tally().ours;

#include <cstdint>

namespace bench {

struct AllocationTally {
    std::uint64_t ours = 0;
    std::uint64_t oursBytes = 0;
    std::uint64_t driver = 0;

    AllocationTally& operator+=(const AllocationTally& other) {
        ours += other.ours;
        oursBytes += other.oursBytes;
        driver += other.driver;
        return *this;
    }
};

// Counts this thread's allocations from construction on; scopes nest (an
// inner one sees only its own, the outer one sees both).
class CountAllocations {
public:
    CountAllocations();
    ~CountAllocations();
    CountAllocations(const CountAllocations&) = delete;
    CountAllocations& operator=(const CountAllocations&) = delete;

    // What was allocated since this scope opened.
    AllocationTally tally() const;

private:
    AllocationTally start_;
};

}  // namespace bench

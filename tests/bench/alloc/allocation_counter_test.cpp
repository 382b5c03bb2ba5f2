// The benchmarks' allocation counter: it must see every C++ allocation of
// the counting thread, put those inside GL calls apart, and nothing else.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "bench/alloc/allocation_counter.h"
#include "platform/render/driver_allocations.h"

namespace {

// Kept out of the optimiser's reach, so new/delete pairs are not elided.
template <typename T>
void keep(T& value) {
    asm volatile("" : : "g"(&value) : "memory");
}

TEST(AllocationCounter, CountsEveryKindOfAllocationOnTheThread) {
    bench::CountAllocations count;
    auto one = std::make_unique<int>(1);
    auto many = std::make_unique<int[]>(64);
    std::string text(100, 'x');  // past the small-string buffer
    std::vector<double> values(10);
    auto shared = std::make_shared<std::string>("shared");
    keep(one), keep(many), keep(text), keep(values), keep(shared);
    bench::AllocationTally t = count.tally();
    EXPECT_EQ(t.ours, 5u);
    EXPECT_GE(t.oursBytes, sizeof(int) + 64 * sizeof(int) + 101 + 10 * sizeof(double));
    EXPECT_EQ(t.driver, 0u);
}

TEST(AllocationCounter, AllocationsInsideGlCallsAreTheDriversAndOutsideAreOurs) {
    bench::CountAllocations count;
    {
        plat::DriverAllocations driver;
        auto inside = std::make_unique<long>(1);
        plat::DriverAllocations nested;
        auto deeper = std::make_unique<long>(2);
        keep(inside), keep(deeper);
    }
    auto outside = std::make_unique<long>(3);
    keep(outside);
    EXPECT_EQ(count.tally().ours, 1u);
    EXPECT_EQ(count.tally().driver, 2u);
}

TEST(AllocationCounter, SeesNothingOutsideAScopeOrOnOtherThreads) {
    auto before = std::make_unique<int>(0);  // not counted: no scope yet
    keep(before);
    bench::CountAllocations count;
    std::thread other([] {
        for (int i = 0; i < 10; ++i) {
            auto elsewhere = std::make_unique<int>(i);
            keep(elsewhere);
        }
    });
    other.join();
    // std::thread's own start-up state is allocated here, on the counting thread.
    const auto afterThread = count.tally().ours;
    EXPECT_LE(afterThread, 2u);
    std::vector<int> reused;
    reused.reserve(16);
    const auto afterReserve = count.tally().ours;
    for (int i = 0; i < 16; ++i) reused.push_back(i);
    EXPECT_EQ(count.tally().ours, afterReserve);
    EXPECT_EQ(afterReserve, afterThread + 1);
}

TEST(AllocationCounter, NestedScopesSeeTheirOwnShare) {
    bench::CountAllocations outer;
    auto first = std::make_unique<int>(1);
    bench::AllocationTally inner;
    {
        bench::CountAllocations scope;
        auto second = std::make_unique<int>(2);
        auto third = std::make_unique<int>(3);
        keep(second), keep(third);
        inner = scope.tally();
    }
    keep(first);
    EXPECT_EQ(inner.ours, 2u);
    EXPECT_EQ(outer.tally().ours, 3u);
}

}  // namespace

/*
 * Replaces the global operator new and delete to keep a running total, which CountAllocations
 * turns into a count for its own lifetime.
 */
#include "bench/battle/local_allocation_counter.h"

#include <atomic>
#include <cstdlib>
#include <new>

namespace {
std::atomic<std::uint64_t> allocations{0};
}

void* operator new(std::size_t size) {
    allocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
// Forwarding counts an array once, in the single-object form.
void* operator new[](std::size_t size) { return operator new(size); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }

namespace bench::heroes {

CountAllocations::CountAllocations() : start_(allocations.load()) {}

// With 100 at the start and 103 now this gives 3, other threads' allocations included.
std::uint64_t CountAllocations::count() const { return allocations.load() - start_; }

}  // namespace bench::heroes

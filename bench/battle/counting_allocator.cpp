/*
 * Replaces the global operator new and delete for the whole program and counts each request,
 * failed ones included, in one atomic total that is never reset.
 */
#include "bench/battle/counting_allocator.h"

#include <atomic>
#include <cstdlib>
#include <new>

namespace {
std::atomic<std::uint64_t> count{0};
}

namespace ov::bench {
std::uint64_t allocations() { return count.load(std::memory_order_relaxed); }
}  // namespace ov::bench

void* operator new(std::size_t size) {
    count.fetch_add(1, std::memory_order_relaxed);
    // malloc(0) may return null, which would pass for exhausted memory.
    if (void* p = std::malloc(size == 0 ? 1 : size)) return p;
    throw std::bad_alloc();
}
void* operator new[](std::size_t size) { return operator new(size); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }

#include "bench/alloc/allocation_counter.h"

#include <cstdlib>
#include <new>

#include "platform/render/driver_allocations.h"

namespace bench {

namespace {

// Plain thread-locals: reading them must not allocate.
constinit thread_local int tCounting = 0;
constinit thread_local AllocationTally tTally{};

void note(std::size_t size) {
    if (tCounting == 0) return;
    if (plat::DriverAllocations::active()) {
        tTally.driver++;
    } else {
        tTally.ours++;
        tTally.oursBytes += size;
    }
}

void* allocate(std::size_t size) {
    note(size);
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}

void* allocateAligned(std::size_t size, std::align_val_t align) {
    note(size);
    auto alignment = static_cast<std::size_t>(align);
    std::size_t rounded = (size + alignment - 1) / alignment * alignment;
    if (void* p = std::aligned_alloc(alignment, rounded ? rounded : alignment)) return p;
    throw std::bad_alloc();
}

}  // namespace

CountAllocations::CountAllocations() : start_(tTally) { ++tCounting; }

CountAllocations::~CountAllocations() { --tCounting; }

AllocationTally CountAllocations::tally() const {
    return {tTally.ours - start_.ours, tTally.oursBytes - start_.oursBytes, tTally.driver - start_.driver};
}

}  // namespace bench

// The replaced global allocation functions.
void* operator new(std::size_t size) { return bench::allocate(size); }
void* operator new[](std::size_t size) { return bench::allocate(size); }
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    try {
        return bench::allocate(size);
    } catch (const std::bad_alloc&) {
        return nullptr;
    }
}
void* operator new[](std::size_t size, const std::nothrow_t& tag) noexcept { return operator new(size, tag); }
void* operator new(std::size_t size, std::align_val_t align) { return bench::allocateAligned(size, align); }
void* operator new[](std::size_t size, std::align_val_t align) { return bench::allocateAligned(size, align); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
void operator delete(void* p, std::align_val_t) noexcept { std::free(p); }
void operator delete[](void* p, std::align_val_t) noexcept { std::free(p); }
void operator delete(void* p, std::size_t, std::align_val_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t, std::align_val_t) noexcept { std::free(p); }
void operator delete(void* p, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete[](void* p, const std::nothrow_t&) noexcept { std::free(p); }

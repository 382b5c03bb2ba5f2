/*
 * Replaces the global operator new and delete so that allocations can be counted per thread. Each
 * replaced new notes its size and then takes memory from malloc or aligned_alloc; the note does
 * nothing unless a counting scope is open on that thread. Scopes share one running tally and
 * report the difference from their start, which is what lets them nest.
 */
#include "bench/alloc/allocation_counter.h"

#include <execinfo.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <new>

#include "platform/render/driver_allocations.h"

namespace bench {

namespace {

// Plain thread-locals: reading them must not allocate.
constinit thread_local int tCounting = 0;
// Only ever grows and is not reset when a scope opens; a reset would spoil the figures of an outer
// scope.
constinit thread_local AllocationTally tTally{};

// OV_ALLOC_BACKTRACE set: each of our counted allocations writes its call
// stack to stderr (addresses; `addr2line -f -C -e PROGRAM` names them).
bool backtraceWanted() {
    // Read once, at the first counted allocation of ours; setting the variable later has no
    // effect.
    static const bool wanted = std::getenv("OV_ALLOC_BACKTRACE") != nullptr;
    return wanted;
}

constinit thread_local bool tWritingBacktrace = false;

void writeBacktrace(std::size_t size) {
    // An allocation made while writing would come back here and recurse without end. It is still
    // tallied, since note() counts before calling.
    if (tWritingBacktrace) return;
    tWritingBacktrace = true;
    constexpr int kDepth = 64;
    void* frames[kDepth];
    const int depth = backtrace(frames, kDepth);
    char line[64];
    // Stack buffer and direct writes keep the report off the heap. Even a 20-digit size makes only
    // 52 characters, so the length passed to write stays within the buffer.
    const int length = snprintf(line, sizeof line, "-- counted allocation of %zu bytes\n", size);
    if (length > 0) (void)!write(STDERR_FILENO, line, static_cast<std::size_t>(length));
    backtrace_symbols_fd(frames, depth, STDERR_FILENO);
    tWritingBacktrace = false;
}

void note(std::size_t size) {
    if (tCounting == 0) return;
    if (plat::DriverAllocations::active()) {
        tTally.driver++;
    } else {
        tTally.ours++;
        tTally.oursBytes += size;
        if (backtraceWanted()) writeBacktrace(size);
    }
}

void* allocate(std::size_t size) {
    note(size);
    // malloc(0) may return null, which would look like a failure, so zero bytes ask for one.
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}

void* allocateAligned(std::size_t size, std::align_val_t align) {
    note(size);
    auto alignment = static_cast<std::size_t>(align);
    // Rounds up to a multiple of the alignment: 20 bytes at 16 give 35 / 16 * 16 = 32. Zero bytes
    // take one full alignment unit.
    std::size_t rounded = (size + alignment - 1) / alignment * alignment;
    if (void* p = std::aligned_alloc(alignment, rounded ? rounded : alignment)) return p;
    throw std::bad_alloc();
}

}  // namespace

// A scope must be closed and read on the thread that opened it, as the tally and the depth are
// thread-local.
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
// free takes back memory from both malloc and aligned_alloc, so the sized and aligned forms can
// ignore their extra arguments. Releases leave the tally alone.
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

#pragma once
// The GL driver (Mesa's llvmpipe in CI) keeps blocks it allocates while
// starting up and while compiling shader variants on a draw for the life of
// the process. They are not ours to free, so in sanitizer builds the leak
// checker skips allocations made inside a DriverAllocations scope, and the
// benchmarks' allocation counter counts them as the driver's, not ours. Keep
// the scopes around GL calls only.

#if defined(__SANITIZE_ADDRESS__) && __has_include(<sanitizer/lsan_interface.h>)
#include <sanitizer/lsan_interface.h>
#define OV_PAUSE_LEAK_CHECK 1
#endif

namespace plat {

class DriverAllocations {
public:
    DriverAllocations() {
        ++depth_;
#ifdef OV_PAUSE_LEAK_CHECK
        __lsan_disable();
#endif
    }
    ~DriverAllocations() {
#ifdef OV_PAUSE_LEAK_CHECK
        __lsan_enable();
#endif
        --depth_;
    }
    DriverAllocations(const DriverAllocations&) = delete;
    DriverAllocations& operator=(const DriverAllocations&) = delete;

    // Whether the calling thread is inside a GL call right now.
    static bool active() { return depth_ > 0; }

private:
    static inline thread_local int depth_ = 0;
};

}  // namespace plat

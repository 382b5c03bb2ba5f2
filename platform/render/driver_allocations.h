#pragma once
// The GL driver (Mesa's llvmpipe in CI) keeps blocks it allocates while
// starting up and while compiling shader variants on a draw for the life of
// the process. They are not ours to free, so in sanitizer builds the leak
// checker skips allocations made inside a DriverAllocations scope. Keep the
// scopes around GL calls only.

#if defined(__SANITIZE_ADDRESS__) && __has_include(<sanitizer/lsan_interface.h>)
#include <sanitizer/lsan_interface.h>
#define OV_PAUSE_LEAK_CHECK 1
#endif

namespace plat {

struct DriverAllocations {
#ifdef OV_PAUSE_LEAK_CHECK
    DriverAllocations() { __lsan_disable(); }
    ~DriverAllocations() { __lsan_enable(); }
#else
    DriverAllocations() = default;
#endif
    DriverAllocations(const DriverAllocations&) = delete;
    DriverAllocations& operator=(const DriverAllocations&) = delete;
};

}  // namespace plat

#pragma once
// Counts operator new calls on this program while a scope is open (a small
// stand-in until the shared allocation counter of bench/ is in place).

#include <cstdint>

namespace bench::heroes {

class CountAllocations {
public:
    CountAllocations();
    std::uint64_t count() const;

private:
    std::uint64_t start_;
};

}  // namespace bench::heroes

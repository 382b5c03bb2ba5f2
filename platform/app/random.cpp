#include "platform/app/random.h"

#include <algorithm>
#include <utility>

namespace plat {

int SeededRandom::range(int a, int b) {
    if (a > b) std::swap(a, b);
    auto span = static_cast<std::uint64_t>(static_cast<std::int64_t>(b) - a) + 1;
    // Spelled out rather than a std distribution so sequences match on every library.
    return static_cast<int>(a + static_cast<std::int64_t>(engine_() % span));
}

int ScriptedRandom::range(int a, int b) {
    if (a > b) std::swap(a, b);
    ++draws_;
    if (queue_.empty()) return a;
    int v = queue_.front();
    queue_.pop_front();
    return std::clamp(v, a, b);
}

}  // namespace plat

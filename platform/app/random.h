#pragma once
// The one shared random generator. Draw order is behaviour, so tests either
// seed it or script the exact values.

#include <cstdint>
#include <deque>
#include <random>

namespace plat {

class Random {
public:
    virtual ~Random() = default;
    // A whole number in [a, b], both ends included (a > b is swapped).
    virtual int range(int a, int b) = 0;
    virtual void seed(std::uint32_t seed) = 0;
};

class SeededRandom final : public Random {
public:
    explicit SeededRandom(std::uint32_t seed = 1) : engine_(seed) {}
    int range(int a, int b) override;
    void seed(std::uint32_t seed) override { engine_.seed(seed); }

private:
    std::mt19937 engine_;
};

// Returns queued values in order (each clamped into the asked range); when the
// queue is empty it answers the low end of the range.
class ScriptedRandom final : public Random {
public:
    void push(int value) { queue_.push_back(value); }
    int range(int a, int b) override;
    void seed(std::uint32_t) override {}
    std::size_t draws() const { return draws_; }

private:
    std::deque<int> queue_;
    std::size_t draws_ = 0;
};

}  // namespace plat

#pragma once
// The millisecond clock behind getTimer(), timers and tweens. Real in the game,
// virtual in tests and headless runs, so any screen runs deterministically.

#include <chrono>
#include <cstdint>

namespace plat {

class Clock {
public:
    virtual ~Clock() = default;
    // Milliseconds since the clock started.
    virtual double nowMs() const = 0;
    virtual bool isVirtual() const { return false; }
};

class SteadyClock final : public Clock {
public:
    SteadyClock() : start_(std::chrono::steady_clock::now()) {}
    double nowMs() const override;

private:
    std::chrono::steady_clock::time_point start_;
};

// Time moves only when told. Frame steps are computed from a frame count so
// 60 frames are exactly 1000 ms, with no drift from repeated additions.
class VirtualClock final : public Clock {
public:
    static constexpr double kFrameMs = 1000.0 / 60.0;

    // Multiplied before dividing, so whole seconds come out exact.
    double nowMs() const override { return baseMs_ + static_cast<double>(frames_) * 1000.0 / 60.0; }
    bool isVirtual() const override { return true; }

    void advanceOneFrame() { ++frames_; }
    void advanceMs(double ms) { baseMs_ += ms; }

private:
    double baseMs_ = 0;
    std::int64_t frames_ = 0;
};

}  // namespace plat

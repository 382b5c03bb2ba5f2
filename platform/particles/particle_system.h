#pragma once
// A particle emitter's simulation, in the model of particle-designer tools:
// gravity emitters shoot particles out at an angle and speed and push them
// with gravity and radial and tangential acceleration; radial emitters turn
// them round the source while their radius shrinks or grows. Sizes, colours
// and rotations move from start to finish values over each particle's life.
// Time comes from the caller (the emitter node steps it on the app's clock).
// Coordinates have y up, as in the tools; the origin is the emitter.

#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "platform/display/node.h"
#include "platform/particles/pex_file.h"

namespace plat {

enum class EmitterType { Gravity, Radial };

struct EmitterConfig {
    EmitterType type = EmitterType::Gravity;
    int maxParticles = 100;
    double lifespan = 1, lifespanVariance = 0;  // seconds
    double angle = 0, angleVariance = 0;  // degrees
    double speed = 0, speedVariance = 0;
    double gravityX = 0, gravityY = 0;
    double radialAcceleration = 0, radialAccelerationVariance = 0;
    double tangentialAcceleration = 0, tangentialAccelerationVariance = 0;
    double startSize = 0, startSizeVariance = 0, finishSize = 0, finishSizeVariance = 0;
    double rotationStart = 0, rotationStartVariance = 0, rotationEnd = 0, rotationEndVariance = 0;
    Color startColor, startColorVariance{0, 0, 0, 0}, finishColor, finishColorVariance{0, 0, 0, 0};
    double sourceVarianceX = 0, sourceVarianceY = 0;
    double duration = -1;  // seconds of emission; -1 without end
    double maxRadius = 0, maxRadiusVariance = 0, minRadius = 0, minRadiusVariance = 0;
    double rotatePerSecond = 0, rotatePerSecondVariance = 0;
    int blendSource = 770, blendDestination = 771;  // GL blend factors
    std::string texture;

    static EmitterConfig fromParams(const ParticleParams& params);
    // The display blend closest to the file's blend factors.
    BlendMode blendMode() const;
};

struct Particle {
    double x = 0, y = 0, vx = 0, vy = 0;
    double radialAcceleration = 0, tangentialAcceleration = 0;
    double angle = 0, degreesPerSecond = 0, radius = 0, radiusDelta = 0;  // radial emitters
    Color color, colorDelta{0, 0, 0, 0};
    double size = 0, sizeDelta = 0, rotation = 0, rotationDelta = 0;
    double timeToLive = 0;
};

class ParticleSystem {
public:
    // More than this are never alive at once (the display draws them with 16-bit indices).
    static constexpr int kMostParticles = 16000;

    explicit ParticleSystem(EmitterConfig config, std::uint32_t seed = 1);

    const EmitterConfig& config() const { return config_; }
    // Starts emitting from the beginning of the duration; live particles stay.
    void start();
    // Stops emitting; live particles run out their lives.
    void stop();
    bool isEmitting() const { return emitting_; }

    void update(double seconds);
    const std::vector<Particle>& particles() const { return particles_; }
    int count() const { return static_cast<int>(particles_.size()); }

private:
    double spread();  // uniform in [-1, 1]
    void spawn();
    void advance(Particle& particle, double seconds) const;

    EmitterConfig config_;
    std::mt19937 random_;
    std::vector<Particle> particles_;
    bool emitting_ = true;
    double elapsed_ = 0, emitCounter_ = 0;
};

}  // namespace plat

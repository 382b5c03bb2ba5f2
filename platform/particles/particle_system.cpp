/*
 * Runs the particle simulation from a flat table of named numbers. fromParams maps the table to a
 * config, and each update() spawns what is due, then ages and moves the particles, then removes
 * the dead. spawn() makes all the random choices and fixes the rates of change, so advance() only
 * integrates and needs no randomness. Emission is on from construction; start() is needed only to
 * begin again.
 */
#include "platform/particles/particle_system.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace plat {

namespace {

constexpr double kRadians = std::numbers::pi / 180;

// GL blend factors as .pex files give them.
constexpr int kZero = 0, kOne = 1, kOneMinusSrcColor = 769, kOneMinusSrcAlpha = 771, kDstColor = 774;

// Channels are looked up one by one, so a missing channel keeps the fallback's value while the
// others are still read.
Color colorOf(const ParticleParams& params, const std::string& key, Color fallback) {
    return Color{static_cast<float>(params.get(key + "Red", fallback.r)),
                 static_cast<float>(params.get(key + "Green", fallback.g)),
                 static_cast<float>(params.get(key + "Blue", fallback.b)),
                 static_cast<float>(params.get(key + "Alpha", fallback.a))};
}

float clamp01(double v) { return static_cast<float>(std::clamp(v, 0.0, 1.0)); }

}  // namespace

EmitterConfig EmitterConfig::fromParams(const ParticleParams& p) {
    EmitterConfig c;
    c.type = p.get("emitterType") == 1 ? EmitterType::Radial : EmitterType::Gravity;
    // Clamped while still a double, since converting a value outside int's range would be
    // undefined.
    c.maxParticles = static_cast<int>(
        std::clamp(p.get("maxParticles", c.maxParticles), 0.0, static_cast<double>(ParticleSystem::kMostParticles)));
    // Two spellings occur. The one with the small s wins, then the capital one, then the default.
    c.lifespan = p.get("particleLifespan", p.get("particleLifeSpan", c.lifespan));
    c.lifespanVariance = p.get("particleLifespanVariance", p.get("particleLifeSpanVariance"));
    c.angle = p.get("angle");
    c.angleVariance = p.get("angleVariance");
    c.speed = p.get("speed");
    c.speedVariance = p.get("speedVariance");
    c.gravityX = p.get("gravityx");
    c.gravityY = p.get("gravityy");
    c.radialAcceleration = p.get("radialAcceleration");
    c.radialAccelerationVariance = p.get("radialAccelVariance");
    c.tangentialAcceleration = p.get("tangentialAcceleration");
    c.tangentialAccelerationVariance = p.get("tangentialAccelVariance");
    c.startSize = p.get("startParticleSize");
    c.startSizeVariance = p.get("startParticleSizeVariance");
    c.finishSize = p.get("finishParticleSize");
    // Designer tools write this one with a capital F.
    c.finishSizeVariance = p.get("finishParticleSizeVariance", p.get("FinishParticleSizeVariance"));
    c.rotationStart = p.get("rotationStart");
    c.rotationStartVariance = p.get("rotationStartVariance");
    c.rotationEnd = p.get("rotationEnd");
    c.rotationEndVariance = p.get("rotationEndVariance");
    c.startColor = colorOf(p, "startColor", c.startColor);
    c.startColorVariance = colorOf(p, "startColorVariance", c.startColorVariance);
    c.finishColor = colorOf(p, "finishColor", c.finishColor);
    c.finishColorVariance = colorOf(p, "finishColorVariance", c.finishColorVariance);
    c.sourceVarianceX = p.get("sourcePositionVariancex");
    c.sourceVarianceY = p.get("sourcePositionVariancey");
    c.duration = p.get("duration", -1);
    c.maxRadius = p.get("maxRadius");
    c.maxRadiusVariance = p.get("maxRadiusVariance");
    c.minRadius = p.get("minRadius");
    c.minRadiusVariance = p.get("minRadiusVariance");
    c.rotatePerSecond = p.get("rotatePerSecond");
    c.rotatePerSecondVariance = p.get("rotatePerSecondVariance");
    c.blendSource = static_cast<int>(p.get("blendFuncSource", c.blendSource));
    c.blendDestination = static_cast<int>(p.get("blendFuncDestination", c.blendDestination));
    c.texture = p.textureFileName;
    return c;
}

// The order decides: a destination of 1 means Add whatever the source is, even 774. The default
// pair 770 and 771 matches no test and gives Normal.
BlendMode EmitterConfig::blendMode() const {
    if (blendDestination == kOne) return BlendMode::Add;
    if (blendSource == kDstColor && (blendDestination == kZero || blendDestination == kOneMinusSrcAlpha)) {
        return BlendMode::Multiply;
    }
    if (blendSource == kOne && blendDestination == kOneMinusSrcColor) return BlendMode::Screen;
    return BlendMode::Normal;
}

ParticleSystem::ParticleSystem(EmitterConfig config, std::uint32_t seed) : config_(std::move(config)), random_(seed) {
    // Repeated here for configs that did not come through fromParams; a negative count would turn
    // into a huge size in the reserve below.
    config_.maxParticles = std::clamp(config_.maxParticles, 0, kMostParticles);
    particles_.reserve(static_cast<std::size_t>(config_.maxParticles));
}

void ParticleSystem::start() {
    emitting_ = true;
    elapsed_ = 0;
    // The first particle after a start comes once more than a full interval has built up.
    emitCounter_ = 0;
}

void ParticleSystem::stop() { emitting_ = false; }

double ParticleSystem::spread() { return std::uniform_real_distribution<double>(-1, 1)(random_); }

void ParticleSystem::spawn() {
    const EmitterConfig& c = config_;
    Particle p;
    // Variance can push a life down to 0. The rates below then stay 0 instead of dividing by it,
    // and the particle is removed in the same update.
    double life = std::max(0.0, c.lifespan + c.lifespanVariance * spread());
    p.timeToLive = life;
    p.x = c.sourceVarianceX * spread();
    p.y = c.sourceVarianceY * spread();
    double angle = (c.angle + c.angleVariance * spread()) * kRadians;
    double speed = c.speed + c.speedVariance * spread();
    p.vx = std::cos(angle) * speed;
    p.vy = std::sin(angle) * speed;
    p.radialAcceleration = c.radialAcceleration + c.radialAccelerationVariance * spread();
    p.tangentialAcceleration = c.tangentialAcceleration + c.tangentialAccelerationVariance * spread();
    // The source offset set above matters only to gravity emitters: the first advance(), in the
    // same update, overwrites x and y of a radial particle.
    if (c.type == EmitterType::Radial) {
        p.angle = angle;
        p.radius = c.maxRadius + c.maxRadiusVariance * spread();
        double end = c.minRadius + c.minRadiusVariance * spread();
        // A radius going from 100 to 20 over 4 seconds changes by -20 per second.
        p.radiusDelta = life > 0 ? (end - p.radius) / life : 0;
        // Stored in radians per second, because advance() adds it to an angle that is already in
        // radians.
        p.degreesPerSecond = (c.rotatePerSecond + c.rotatePerSecondVariance * spread()) * kRadians;
    }
    // Clamped after the variance is added, so the rates run between displayable colours: 0.9 plus
    // 0.3 starts at 1, not 1.2.
    auto vary = [&](const Color& base, const Color& variance) {
        return Color{clamp01(base.r + variance.r * spread()), clamp01(base.g + variance.g * spread()),
                     clamp01(base.b + variance.b * spread()), clamp01(base.a + variance.a * spread())};
    };
    Color start = vary(c.startColor, c.startColorVariance);
    Color finish = vary(c.finishColor, c.finishColorVariance);
    auto perSecond = [&](double from, double to) { return life > 0 ? (to - from) / life : 0; };
    p.color = start;
    p.colorDelta =
        Color{static_cast<float>(perSecond(start.r, finish.r)), static_cast<float>(perSecond(start.g, finish.g)),
              static_cast<float>(perSecond(start.b, finish.b)), static_cast<float>(perSecond(start.a, finish.a))};
    p.size = std::max(0.0, c.startSize + c.startSizeVariance * spread());
    double finishSize = std::max(0.0, c.finishSize + c.finishSizeVariance * spread());
    p.sizeDelta = perSecond(p.size, finishSize);
    p.rotation = c.rotationStart + c.rotationStartVariance * spread();
    p.rotationDelta = perSecond(p.rotation, c.rotationEnd + c.rotationEndVariance * spread());
    particles_.push_back(p);
}

void ParticleSystem::advance(Particle& p, double seconds) const {
    if (config_.type == EmitterType::Radial) {
        p.angle += p.degreesPerSecond * seconds;
        p.radius += p.radiusDelta * seconds;
        // The position is computed anew from angle and radius, on the side opposite the angle:
        // angle 0 with radius 10 lies at x = -10.
        p.x = -std::cos(p.angle) * p.radius;
        p.y = -std::sin(p.angle) * p.radius;
    } else {
        double length = std::hypot(p.x, p.y);
        // The unit vector away from the emitter. A particle exactly at the origin has no
        // direction, so it gets zeros and feels only gravity.
        double rx = length > 0 ? p.x / length : 0, ry = length > 0 ? p.y / length : 0;
        // The tangential push acts along (-ry, rx), counterclockwise with y up. At (3, 4) the unit
        // vector is (0.6, 0.8), so a radial acceleration of 10 adds 6 to ax and 8 to ay.
        double ax = rx * p.radialAcceleration - ry * p.tangentialAcceleration + config_.gravityX;
        double ay = ry * p.radialAcceleration + rx * p.tangentialAcceleration + config_.gravityY;
        // Velocity changes first and the position uses the new value; swapping the two would alter
        // every path.
        p.vx += ax * seconds;
        p.vy += ay * seconds;
        p.x += p.vx * seconds;
        p.y += p.vy * seconds;
    }
    p.color.r = clamp01(p.color.r + p.colorDelta.r * seconds);
    p.color.g = clamp01(p.color.g + p.colorDelta.g * seconds);
    p.color.b = clamp01(p.color.b + p.colorDelta.b * seconds);
    p.color.a = clamp01(p.color.a + p.colorDelta.a * seconds);
    p.size = std::max(0.0, p.size + p.sizeDelta * seconds);
    p.rotation += p.rotationDelta * seconds;
}

void ParticleSystem::update(double seconds) {
    // A clock that stands still or runs backwards changes nothing.
    if (seconds <= 0) return;
    if (emitting_ && config_.lifespan > 0 && config_.maxParticles > 0) {
        // One full set of particles is spread over one mean life: a lifespan of 2 seconds and 100
        // particles give one every 0.02 seconds.
        double interval = config_.lifespan / config_.maxParticles;
        // Time does not build up while the system is full, so a freed place is not followed by a
        // burst.
        if (count() < config_.maxParticles) emitCounter_ += seconds;
        // At that interval, a step of 0.05 from a counter of 0 spawns two particles and carries
        // about 0.01 over.
        while (count() < config_.maxParticles && emitCounter_ > interval) {
            spawn();
            emitCounter_ -= interval;
        }
        elapsed_ += seconds;
        // Tested after spawning, so the step that reaches the end still emits; a duration of 0
        // emits during one step.
        if (config_.duration >= 0 && elapsed_ >= config_.duration) emitting_ = false;
    }
    for (auto& particle : particles_) {
        // Particles spawned above are aged by the whole step as well.
        particle.timeToLive -= seconds;
        if (particle.timeToLive > 0) advance(particle, seconds);
    }
    // Removal comes last, so particles dying in this step still counted against the maximum when
    // spawning.
    std::erase_if(particles_, [](const Particle& p) { return p.timeToLive <= 0; });
}

}  // namespace plat

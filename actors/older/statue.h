#pragma once
// class.statue (label "Statue"): an older fire-breathing lion statue that
// rides in with the background and, passing x 600, pours fire on the ground
// once. It stands on the older enemy base (one-argument construction and
// reset) and reads the background speed of the older battle state; it holds
// no layer setter of its own, so it is given one.

#include <memory>
#include <string>

#include "actors/older/enemywithupdater.h"
#include "platform/particles/particle_emitter.h"

namespace ov {

// The background speed as the older battle state gives it.
class OlderBackgroundSpeed {
public:
    virtual ~OlderBackgroundSpeed() = default;
    virtual double getBgSpeed() const = 0;
};

class Statue : public EnemyWithUpdater {
public:
    static constexpr const char* kLabel = "Statue";
    static constexpr double kTriggerX = 600;
    static constexpr double kGroundY = 260;
    static constexpr double kFireDrop = 300, kFireMs = 3000;
    static constexpr const char* kImage = "images/objects/obj_firelion.png";
    static constexpr const char* kFireFile = "images/objects/eff_obj_firelion.pex";
    static constexpr const char* kFireTexture = "images/objects/texture.png";

    // The art folder holds the fire's particle file.
    Statue(ActorServices& services, EnemyServices& enemy, OlderEnemyBase& older, layerSetter& layerSetter,
           const OlderBackgroundSpeed& state, std::string artDirectory);
    ~Statue() override;

    using EnemyCharacter::initialize;
    using EnemyCharacter::setInit;
    // The older construction with the statue's class data.
    void initialize();
    void reset();
    void dispose() override;
    void baseAttack() override;
    void attack();
    void removeAll() override;

    // The fire it pours.
    const std::shared_ptr<plat::ParticleEmitter>& emitter() const { return emitter_; }

private:
    plat::Point fireStart() const { return {imageAt_.x + fireOffset_.x, imageAt_.y + fireOffset_.y}; }

    double damage_ = 3;
    double inGroupGap_ = 200;
    plat::Point imageAt_{1200, 260};
    plat::Point fireOffset_{10, -100};
    std::shared_ptr<plat::ParticleEmitter> emitter_;

    layerSetter& layerSetter_;
    const OlderBackgroundSpeed& state_;
    std::string artDirectory_;
    plat::TweenHandle pour_;
};

}  // namespace ov

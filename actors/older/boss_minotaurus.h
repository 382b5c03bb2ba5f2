#pragma once
// class.boss_minotaurus (label "boss_minotaurus"): an older minotaur boss
// with separate arm skeletons that walks in from far right and runs its
// attacks without pause: down (left arm in front of the hero), punch (right
// arm in front) and fire (a sweep from x 800 to 100 breathing fire), in that
// order round and round; the side attack is defined but never listed. The
// pattern position is shared by every minotaur, as the module kept it.

#include <array>
#include <functional>
#include <memory>
#include <string>

#include "actors/older/olderenemybase.h"
#include "core/scenery/spine.h"
#include "platform/particles/particle_emitter.h"

namespace ov {

class BossMinotaurus : public EnemyCharacter {
public:
    static constexpr const char* kLabel = "boss_minotaurus";
    static constexpr const char* kSheet = "images/enemy/boss_mino.png";
    static constexpr const char* kSheetInfo = "imageAtlases.boss_mino";
    static constexpr const char* kBody = "images/enemy/boss_minotaurus_body.json";
    static constexpr const char* kLeftArm = "images/enemy/boss_minotaurus_left.json";
    static constexpr const char* kRightArm = "images/enemy/boss_minotaurus_right.json";
    static constexpr const char* kLayer = "background_3";
    static constexpr double kScale = 0.8;
    static constexpr double kStartX = 3000, kStartY = 200;
    static constexpr double kFireDistance = 300;
    static constexpr const char* kTweenTag = "boss_minotaurus";

    // The art folder holds the fire's particle file.
    BossMinotaurus(ActorServices& services, EnemyServices& enemy, OlderEnemyBase& older, layerSetter& layerSetter,
                   std::string artDirectory);
    ~BossMinotaurus() override;

    using EnemyCharacter::initialize;
    using EnemyCharacter::setInit;
    void initialize();
    void reset();
    // The next pattern of the shared cycle.
    void patternSet();
    void baseAttack() override;
    void show() override;
    void downAttack();
    void punchAttack();
    void fireAttack();
    void sideAttack();
    void removeAll() override;

    // The last pattern's place in the cycle (1 down, 2 punch, 3 fire); 0 before the first.
    int patternPosition() const { return patternPosition_; }

    // The pose the three skeletons play.
    const std::string& lastAnimation() const { return lastAnimation_; }
    const Spine& leftArm() const { return *leftArm_; }
    const Spine& rightArm() const { return *rightArm_; }
    const std::shared_ptr<plat::ParticleEmitter>& emitter() const { return emitter_; }

private:
    void playAll(const std::string& animation, bool loop);
    void onComplete(std::function<void()> fn);
    void move(double x, double time);
    void standStep();

    OlderEnemyBase& older_;
    layerSetter& layerSetter_;
    std::vector<plat::TweenHandle> moves_;
    double stateDamage_ = 20;
    std::string lastAnimation_;
    std::unique_ptr<Spine> leftArm_, rightArm_;
    int patternPosition_ = 0;
    std::string artDirectory_;
    std::shared_ptr<plat::ParticleEmitter> emitter_;
};

}  // namespace ov

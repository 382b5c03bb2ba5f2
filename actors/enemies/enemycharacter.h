#pragma once
// EnemyCharacter: the base of every enemy and boss. It is built once per
// pooled object from a row of the enemy table ("json_enemydb") and its skin,
// takes the hero's hits (sound, spark, damage number, HP), dies with
// experience, gold and item drops and, for the stage boss, the stage clear,
// and goes back to the pool with dispose, counting itself missed when it
// leaves alive although its row marks it to be killed.

#include <memory>
#include <string>
#include <utility>

#include "actors/base/character.h"
#include "actors/enemies/enemyskininfo.h"
#include "battle/contract/battle_ports.h"
#include "battle/contract/damagetext.h"
#include "battle/contract/hiteffect.h"

namespace plat {
class Runtime;
}

namespace ov {

// What every enemy of one battle reaches besides the actor services.
struct EnemyServices {
    BattleManagerPort& manager;
    EnemyCounterPort& counter;
    DropPoolPort& drops;
    int language = 1;  // 1 Korean, 2 English
    // For bosses: the battle's enemy pool (summons, the end of every enemy).
    EnemyPoolPort* pool = nullptr;
};

// What the enemy's table row says of it; the height is at the row's scale.
struct EnemyProfile {
    int enemyNo = 0;
    std::string name, faceFileName = "none";
    int level = 1, element = kElementNone;
    // Leaving the stage alive counts as a miss.
    bool toKill = false;
    double recordScale = 1;
    double height = 0, floatHeight = 0;
    // The image's resting y: on the default ground line until a kind that places itself moves it.
    double center = 0;
};

// What the spawner hands the enemy for one appearance.
struct EnemyRole {
    double gold = 0, exp = 0;
    // The stage's boss: its death or its leaving clears the stage.
    bool killToClear = false;
    // Gone past the left edge, it walks in again.
    bool comeback = false;
    plat::Json dropItems = plat::Json::array();
};

class EnemyCharacter : public Character, public TouchSource, public EnemyInfoSource {
public:
    static constexpr double kBuiltX = 1300;
    static constexpr double kArmedX = 1230;
    static constexpr double kParkedAt = 2000;
    static constexpr double kDefaultGround = 480;
    // Held as a string: it is played with every hit.
    static inline const std::string kHitSound = "common_Attacked.wav";

    EnemyCharacter(ActorServices& services, EnemyServices& enemy);
    ~EnemyCharacter() override;

    using Character::initialize;
    using Character::setInit;

    // Once per object: the image from the skin, the stats from the row.
    virtual void initialize(layerSetter& layerSetter, const plat::Json& enemyRecord, const enemySkin& skin);
    // Each appearance: armed at x 1230 on the ground line (480 when none).
    virtual void setInit(std::optional<double> line);
    // The walking enemy walks; the base stands.
    void show() override {}
    // Starts the behaviour once the spawner has set the speed multiple.
    virtual void baseAttack() { show(); }
    // True when the HP is gone ("dead"). The base never dies by itself.
    bool baseHit(const combatResult& result);
    // The base's hit: true (a real target) whatever the damage did.
    bool hit(const combatResult& result) override;
    void die() override;
    void dispose() override;
    enemyInfo getInfo() override;
    void dropItem();
    void removeAll() override;

    bool alive() const override { return Character::alive(); }
    attackInfo getAttackInfo(const AttackKey& key) override { return Character::getAttackInfo(key); }

    // Read once from the row and the skin at initialize.
    const EnemyProfile& profile() const { return profile_; }
    const enemySkin* skin() const { return skin_; }

    // Handed by the spawner for one appearance.
    const EnemyRole& role() const { return role_; }
    void setRole(EnemyRole role) { role_ = std::move(role); }

    // On stage from the pool's hand-out until dispose.
    bool inUse() const { return inUse_; }
    // The pool hands the enemy out: in use, with the role of its last appearance cleared.
    void takeFromPool();
    // Appearances so far (one per setInit): tells a spawn from a later reuse of the same object.
    unsigned spawnCount() const { return spawnCount_; }
    bool lumoMode() const { return lumoMode_; }
    void setLumoMode(bool on) { lumoMode_ = on; }
    // The pool marks the enemies it takes back as dead.
    using Character::setAlive;

    double groundLine() const { return ground().value_or(kDefaultGround); }
    // The image's y when the feet rest on the ground line.
    double restingY() const { return groundLine() - profile_.height / 2 - profile_.floatHeight; }
    // Plays a named action of the skin; false when the skin lacks it.
    bool playAction(const std::string& key);
    EnemyServices& enemyServices() const { return enemy_; }

protected:
    // The kinds that place their image themselves move its resting y.
    EnemyProfile& writableProfile() { return profile_; }

private:
    EnemyServices& enemy_;
    EnemyProfile profile_;
    EnemyRole role_;
    const enemySkin* skin_ = nullptr;
    bool inUse_ = false;
    bool lumoMode_ = false;
    unsigned spawnCount_ = 0;
    std::unique_ptr<hiteffect> hitEffect_;
    std::unique_ptr<damagetext> damageText_;
};

}  // namespace ov

#pragma once
// EnemyCharacter: the base of every enemy and boss. It is built once per
// pooled object from a row of the enemy table ("json_enemydb") and its skin,
// takes the hero's hits (sound, spark, damage number, HP), dies with
// experience, gold and item drops and, for the stage boss, the stage clear,
// and goes back to the pool with dispose, counting itself missed when it
// leaves alive although its row marks it to be killed.

#include <memory>
#include <string>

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
    // For bosses: the battle's enemy pool (summons, the end of every enemy)
    // and the runtime (their own sensor bodies and effect pools).
    EnemyPoolPort* pool = nullptr;
    plat::Runtime* runtime = nullptr;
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
    virtual void show() {}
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

    // The spawner's fields.
    double gold = 0, exp = 0;
    bool killToClear = false, comeback = false;
    plat::Json dropItems = plat::Json::array();
    bool inUse = false;
    bool lumoMode = false;
    // Appearances so far (one per setInit): tells a spawn from a later reuse of the same object.
    unsigned spawnCount = 0;
    // Clears the role fields (the pool, when it hands the enemy out).
    void clearRole();
    // The pool marks the enemies it takes back as dead.
    using Character::setAlive;

    // From the row and the skin.
    int enemyNo = 0;
    std::string name, faceFileName = "none";
    int level = 1, element = kElementNone;
    bool toKill = false;
    double recordScale = 1;
    double height = 0, floatHeight = 0, center = 0;
    const enemySkin* skin = nullptr;
    plat::Json record;
    std::unique_ptr<hiteffect> hitEffect;
    std::unique_ptr<damagetext> damageText;

    double groundLine() const { return ground().value_or(kDefaultGround); }
    // The image's y when the feet rest on the ground line.
    double restingY() const { return groundLine() - height / 2 - floatHeight; }
    // Plays a named action of the skin; false when the skin lacks it.
    bool playAction(const std::string& key);
    EnemyServices& enemyServices() const { return enemy_; }

private:
    EnemyServices& enemy_;
};

}  // namespace ov

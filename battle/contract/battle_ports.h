#pragma once
// What the actors and the contact dispatch call on the battle manager, the
// enemy pool and counter, and the drop pool. The battle scene owns the real
// objects and hands them out by reference; tests use the recording fakes of
// tests/battle/support.

#include <memory>
#include <optional>
#include <string>

#include "battle/contract/combat_records.h"
#include "platform/json/json_util.h"

namespace ov {

class EnemyCharacter;
class SpineLoader;
struct ColorFade;

enum class BattleState { init, cleared, gameOver };

// The battle manager, as heroes, enemies, bosses and the contact dispatch
// see it. A non-battle screen that runs a hero (the staff roll) offers the
// same operations, most of them doing nothing.
class BattleManagerPort {
public:
    virtual ~BattleManagerPort() = default;

    // "cleared" and "gameOver" end the taking of hits.
    virtual BattleState state() const = 0;

    // Hero.
    virtual void systemMessage(const std::string& text) = 0;
    virtual void skillShoot(int skillNumber) = 0;
    virtual void hidePauseButton() = 0;
    virtual void showPauseButton() = 0;
    // Pauses or resumes the whole battle without the overlay.
    virtual void onPause(bool pause) = 0;
    virtual void increaseHit() = 0;
    virtual void fullHitEffect() = 0;
    virtual void gameOver() = 0;
    virtual void refreshConditionUI() = 0;
    virtual void showBerserkFullHit() = 0;
    virtual void setComboCheck(const comboCheckEntry& entry) = 0;
    // Nothing restores the normal speed (1).
    virtual void setEnemySpeedMultiple(std::optional<double> multiple) = 0;

    // Enemies and bosses.
    virtual void getExp(double exp) = 0;
    virtual void setIfKilledBoss() = 0;
    virtual void clear() = 0;
    virtual void enemyMissed() = 0;
    virtual void standMode() = 0;

    // Contact dispatch.
    virtual void addCombo() = 0;
    virtual void resetCombo() = 0;
    virtual void showEnemyUi(const enemyInfo& info) = 0;
    virtual void getGold(double amount) = 0;
};

// A manager whose every operation does nothing, for a screen that runs
// actors without a battle (the staff roll, development scenes): override
// what the screen cares about.
class SilentBattleManager : public BattleManagerPort {
public:
    BattleState state() const override { return BattleState::init; }
    void systemMessage(const std::string&) override {}
    void skillShoot(int) override {}
    void hidePauseButton() override {}
    void showPauseButton() override {}
    void onPause(bool) override {}
    void increaseHit() override {}
    void fullHitEffect() override {}
    void gameOver() override {}
    void refreshConditionUI() override {}
    void showBerserkFullHit() override {}
    void setComboCheck(const comboCheckEntry&) override {}
    void setEnemySpeedMultiple(std::optional<double>) override {}
    void getExp(double) override {}
    void setIfKilledBoss() override {}
    void clear() override {}
    void enemyMissed() override {}
    void standMode() override {}
    void addCombo() override {}
    void resetCombo() override {}
    void showEnemyUi(const enemyInfo&) override {}
    void getGold(double) override {}
};

// The live-enemy counter: an enemy counts from the pool's getEnemy until its dispose.
class EnemyCounterPort {
public:
    virtual ~EnemyCounterPort() = default;
    virtual void addEnemyCount() = 0;
    virtual void subtractEnemyCount() = 0;
};

// The enemy pool, as bosses (summons, the tree's death) and the hero's
// hyper show use it.
class EnemyPoolPort {
public:
    virtual ~EnemyPoolPort() = default;
    // An enemy of that number in use, built when no free one exists.
    virtual std::shared_ptr<EnemyCharacter> getEnemy(int enemyNo) = 0;
    // Every enemy in use and alive dies.
    virtual void killAll() = 0;
    // Every pooled enemy goes back, not alive.
    virtual void disposeAll() = 0;
    virtual void setSpeedMultiple(std::optional<double> multiple) = 0;
    // A grey-level fade on every enemy in use.
    virtual void setColor(const ColorFade& fade) = 0;
    virtual void pause() = 0;
    virtual void resume() = 0;
};

enum class DropKind { gold, equipment, etc };

// The drop pool.
class DropPoolPort {
public:
    virtual ~DropPoolPort() = default;
    // Drops at the source image: an amount for gold (0 drops nothing), an
    // item-list entry {itemNo, gradeAdd} otherwise. False when no drop was
    // free (the drop is lost).
    virtual bool dropItem(const SpineLoader& source, DropKind kind, const plat::Json& value) = 0;
    // Drops in use take the present speed multiple.
    virtual void refreshSpeed() = 0;
};

}  // namespace ov

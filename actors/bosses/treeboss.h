#pragma once
// TreeBoss: a tree as large as the stage. It scrolls in with the background,
// stops the scroll when it has arrived and then fights in place through a
// table of timed patterns (ghost waves, root strikes, a laser), switching to
// the angry table at 30 % of its HP or less. Its death lights up and fades
// the whole tree, bursts particles and ends every enemy still on stage.

#include <array>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "actors/bosses/treescenery.h"
#include "actors/enemies/enemycharacter.h"
#include "platform/particles/particle_emitter.h"

namespace ov {

struct TreePatternRow {
    double time;
    const char* pattern;  // "genGhost", "rootAttack", "laser"
    int minNum, maxNum;
};

class TreeBoss : public EnemyCharacter {
public:
    static constexpr double kHomeX = 293, kImageY = 476;
    static constexpr double kAngryShare = 0.3;
    static constexpr double kStrikeEveryMs = 2300;
    static constexpr double kStrikeBodyMs = 100;
    static constexpr double kChargeMs = 900, kLaser1Ms = 300, kLaserBurnMs = 1000;
    static constexpr double kDeathLightMs = 1000, kDeathFadeAtMs = 1300, kDeathFadeMs = 300;
    static constexpr double kParticlesAtMs = 1600, kParticleFadeMs = 1500;
    static constexpr int kMaxGhostDelay = 500;
    static constexpr int kMinGhostGround = 400, kMaxGhostGround = 560;
    // When the background stands still at the spawn, the tree comes in at the usual scroll speed.
    static constexpr double kStillApproachSpeed = 8;
    static const std::array<TreePatternRow, 6> kNormalTable;
    static const std::array<TreePatternRow, 3> kAngryTable;

    TreeBoss(ActorServices& services, EnemyServices& enemy);
    ~TreeBoss() override;

    void initialize(layerSetter& layerSetter, const plat::Json& enemyRecord, const enemySkin& skin) override;
    void setInit(std::optional<double> line) override;
    void baseAttack() override;
    void doAttack();
    void pattern();
    void nextPattern();
    void shootLaser();
    void treeAttack(int minNum, int maxNum);
    void genGhost(int minNum, int maxNum);
    bool hit(const combatResult& result) override;
    void die() override;
    void dispose() override;
    void removeAll() override;

    bool angry() const { return hp() <= kAngryShare * stats().maxHp; }
    bool arrived() const { return arrived_; }
    bool strikeAreaArmed() const;
    bool laserBandArmed() const;
    const TreePatternRow& currentRow() const;
    // The row of the pattern table under way, from 1.
    int runningAction() const { return runningAction_; }
    // Puts the tree at a row without its actions (a test's set-up).
    void setRunningAction(int row) { runningAction_ = row; }
    bool angryTable() const { return angryTable_; }
    const std::shared_ptr<TreeScenery>& others() const { return others_; }
    const std::shared_ptr<plat::Rect>& attackRange() const { return attackRange_; }
    const std::shared_ptr<plat::Rect>& laserRange() const { return laserRange_; }
    const std::shared_ptr<plat::Sprite>& laserObj() const { return laserObj_; }
    const std::shared_ptr<plat::ParticleEmitter>& emitter() const { return emitter_; }

private:
    void arrive();
    void strike();
    void giveBody(const std::shared_ptr<plat::Rect>& range);
    void takeBody(const std::shared_ptr<plat::Rect>& range);
    plat::TweenHandle fadeTo0(const std::shared_ptr<plat::DisplayObject>& node, double ms);

    bool arrived_ = false;
    int summonEnemy_ = 0;
    int runningAction_ = 1;
    bool angryTable_ = false;  // the table in use
    // The last wave, each ghost with the appearance it was summoned in.
    std::vector<std::pair<std::weak_ptr<EnemyCharacter>, unsigned>> ghosts_;
    std::shared_ptr<TreeScenery> others_;
    std::shared_ptr<plat::Rect> attackRange_, laserRange_;
    std::shared_ptr<plat::Sprite> laserObj_;
    std::shared_ptr<plat::ParticleEmitter> emitter_;
};

}  // namespace ov

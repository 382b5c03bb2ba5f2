#include "actors/bosses/treeboss.h"

#include "actors/bosses/summonminion.h"
#include "core/console.h"
#include "core/globals.h"
#include "core/scenery/pex.h"
#include "core/services/sfx.h"
#include "platform/app/error.h"
#include "platform/physics/physics_world.h"
#include "platform/runtime/runtime.h"

namespace ov {

const std::array<TreePatternRow, 6> TreeBoss::kNormalTable = {{{1000, "genGhost", 3, 5},
                                                               {5000, "genGhost", 5, 8},
                                                               {5000, "rootAttack", 1, 1},
                                                               {3000, "rootAttack", 1, 1},
                                                               {3000, "genGhost", 10, 12},
                                                               {5000, "rootAttack", 2, 2}}};
const std::array<TreePatternRow, 3> TreeBoss::kAngryTable = {
    {{2000, "laser", 1, 1}, {3000, "genGhost", 5, 8}, {5000, "rootAttack", 2, 2}}};

namespace {

constexpr double kStrikeWidth = 200, kStrikeHeight = 50, kStrikeX = 200, kStrikeY = 380;
constexpr double kBandWidth = 800, kBandHeight = 50, kBandX = 480, kBandY = 300;
constexpr double kLaser1X = 500, kLaser2X = 400, kLaserScaleX = -2.7, kLaserScaleY = 2;

plat::SpriteSequence sequence(const char* name, int start, int count, double time, int loopCount) {
    plat::SpriteSequence s;
    s.name = name;
    s.start = start;
    s.count = count;
    s.time = time;
    s.loopCount = loopCount;
    return s;
}

std::shared_ptr<plat::Rect> invisibleRange(double width, double height, double x, double y) {
    auto range = std::make_shared<plat::Rect>(width, height);
    range->setPosition(x, y);
    range->setVisible(false);
    range->props()["cType"] = "ENEMY";
    return range;
}

}  // namespace

TreeBoss::TreeBoss(ActorServices& services, EnemyServices& enemy) : EnemyCharacter(services, enemy) {}

TreeBoss::~TreeBoss() = default;

void TreeBoss::initialize(layerSetter& layerSetter, const plat::Json& enemyRecord, const enemySkin& skinEntry) {
    summonEnemy = summonColumn(enemyRecord, "summonEnemy1");
    EnemyCharacter::initialize(layerSetter, enemyRecord, skinEntry);
    // atkTable as the base makes it: the record's attack type, action type 1, no push.

    others = std::make_shared<TreeScenery>();
    others->build(layerSetter, services().random);
    removes.push_back(others);

    attackRange = invisibleRange(kStrikeWidth, kStrikeHeight, kStrikeX, kStrikeY);
    laserRange = invisibleRange(kBandWidth, kBandHeight, kBandX, kBandY);
    for (const auto& range : {attackRange, laserRange}) {
        range->setOwner(weak_from_this());
        display_obj()->insert(range);
    }

    laserObj = others->newSprite({sequence("laser1", 72, 3, 300, 1), sequence("laser2", 75, 4, 400, 0)});
    laserObj->setBlendMode(plat::BlendMode::Screen);
    laserObj->setScale(kLaserScaleX, kLaserScaleY);
    laserObj->setVisible(false);
    layerSetter.setObj(laserObj, "enemy_hitEffect");

    try {
        emitter = plat::ParticleEmitter::fromParams(
            pex::load("bob_particle.pex", "texture.png", globals().resourceDirectory), globals().resourceDirectory);
        emitter->setPosition(480, 320);
        emitter->stop();
        emitter->setVisible(false);
        display_obj()->insert(emitter);
    } catch (const std::exception& error) {
        // The burst is decoration; the death plays without it.
        consolePrint(std::string("tree boss: ") + error.what());
    }
}

void TreeBoss::setInit(std::optional<double> line) {
    EnemyCharacter::setInit(line);
    ghosts.clear();
    arrived_ = false;
    others->showAll();
    image->setPosition(kHomeX + TreeScenery::kAwayX, kImageY);
    others->placeAway();
    laserObj->setPosition(TreeScenery::kOutOfSightX, kBandY);
    laserObj->setVisible(false);
    takeBody(attackRange);
    takeBody(laserRange);
    if (emitter) {
        emitter->stop();
        emitter->setVisible(false);
        emitter->setAlpha(1);
    }
    runningAction = 1;
    angryTable = false;
}

void TreeBoss::baseAttack() {
    others->playAll();
    playAction("std");
    PositionUpdater& updater = positionupdater();
    double velocity = updater.getBgVelocity();
    if (velocity == 0) velocity = -kStillApproachSpeed;
    image->addUpdater(kImageY);
    image->setVelocity(XVelocity::of(velocity), 0);
    others->approach(velocity, [this] { arrive(); });
}

void TreeBoss::arrive() {
    others->stopApproach();
    image->removeUpdater();
    others->placeHome();
    image->setPosition(kHomeX, std::nullopt);
    arrived_ = true;
    enemyServices().manager.standMode();
    doAttack();
}

void TreeBoss::doAttack() { nextPattern(); }

void TreeBoss::nextPattern() {
    if (!isAlive) return;
    ++runningAction;
    angryTable = angry();
    const int size = angryTable ? static_cast<int>(kAngryTable.size()) : static_cast<int>(kNormalTable.size());
    if (runningAction > size) runningAction = 1;
    pattern();
}

const TreePatternRow& TreeBoss::currentRow() const {
    const auto index = static_cast<std::size_t>(runningAction - 1);
    return angryTable ? kAngryTable.at(index) : kNormalTable.at(index);
}

void TreeBoss::pattern() {
    const TreePatternRow row = currentRow();
    startTimer("patternTimer", row.time, [this, row] {
        const std::string kind = row.pattern;
        if (kind == "genGhost") {
            genGhost(row.minNum, row.maxNum);
        } else if (kind == "rootAttack") {
            treeAttack(row.minNum, row.maxNum);
        } else {
            shootLaser();
        }
    });
}

void TreeBoss::genGhost(int minNum, int maxNum) {
    // Only the ghosts of the last wave: a pooled ghost reused since is another spawn.
    for (const auto& [weak, appearance] : ghosts) {
        auto ghost = weak.lock();
        if (ghost && ghost->spawnCount == appearance && ghost->inUse && ghost->isAlive) ghost->die();
    }
    ghosts.clear();
    const int n = services().random.range(minNum, maxNum);
    for (int i = 1; i <= n; ++i) {
        const double delay = services().random.range(1, kMaxGhostDelay);
        startTimer("ghostTimer" + std::to_string(i), delay, [this] {
            auto ghost = summonMinion(*this, summonEnemy, services().random.range(kMinGhostGround, kMaxGhostGround));
            if (ghost) ghosts.emplace_back(ghost, ghost->spawnCount);
        });
    }
    nextPattern();
}

void TreeBoss::treeAttack(int minNum, int maxNum) {
    const int n = services().random.range(minNum, maxNum);
    startTimer(
        "resetTimer", kStrikeEveryMs, [this] { strike(); }, n);
    startTimer("nextPatternTimer", kStrikeEveryMs * n, [this] { nextPattern(); });
}

void TreeBoss::strike() {
    takeBody(attackRange);
    playAction("atk");
    std::weak_ptr<Character> weak = weak_from_this();
    image->setFuncOnEnd([this, weak] {
        if (!weak.lock() || !isAlive) return;
        giveBody(attackRange);
        startTimer("removeBodyTimer", kStrikeBodyMs, [this] { takeBody(attackRange); });
        playAction("atkAfter");
        image->setFuncOnEnd([this, weak] {
            if (weak.lock() && isAlive) playAction("std");
        });
    });
}

void TreeBoss::shootLaser() {
    others->skillEff->setPosition(TreeScenery::kChargeX, TreeScenery::kChargeY);
    others->skillEff->setVisible(true);
    others->skillEff->setSequence("skill");
    others->skillEff->play();
    sfx::play("mob_archer_charge.wav");
    startTimer("laser1Timer", kChargeMs, [this] {
        laserObj->setPosition(kLaser1X, kBandY);
        laserObj->setVisible(true);
        laserObj->setSequence("laser1");
        laserObj->play();
        sfx::play("baobap_laser.wav");
        startTimer("laser2Timer", kLaser1Ms, [this] {
            laserObj->setPosition(kLaser2X, kBandY);
            laserObj->setSequence("laser2");
            laserObj->play();
            giveBody(laserRange);
            if (plat::Runtime* runtime = enemyServices().runtime) runtime->recorder().record("boss", "tree laser");
            startTimer("disappear", kLaserBurnMs, [this] {
                takeBody(laserRange);
                laserObj->pause();
                laserObj->setVisible(false);
                nextPattern();
            });
        });
    });
}

void TreeBoss::giveBody(const std::shared_ptr<plat::Rect>& range) {
    plat::Runtime* runtime = enemyServices().runtime;
    plat::PhysicsWorld* physics = runtime ? runtime->physics() : nullptr;
    if (!physics || physics->hasBody(*range)) return;
    plat::BodyDef def;
    def.sensor = true;
    def.boxWidth = range->width();
    def.boxHeight = range->height();
    physics->addBody(range, def);
}

void TreeBoss::takeBody(const std::shared_ptr<plat::Rect>& range) {
    plat::Runtime* runtime = enemyServices().runtime;
    if (plat::PhysicsWorld* physics = runtime ? runtime->physics() : nullptr) physics->removeBody(*range);
}

bool TreeBoss::strikeAreaArmed() const {
    plat::Runtime* runtime = enemyServices().runtime;
    return runtime && runtime->physics() && runtime->physics()->hasBody(*attackRange);
}

bool TreeBoss::laserBandArmed() const {
    plat::Runtime* runtime = enemyServices().runtime;
    return runtime && runtime->physics() && runtime->physics()->hasBody(*laserRange);
}

bool TreeBoss::hit(const combatResult& result) {
    if (!isAlive) return true;
    const bool dead = baseHit(result);
    image->setWhite();
    if (dead) die();
    return true;
}

plat::TweenHandle TreeBoss::fadeTo0(const std::shared_ptr<plat::DisplayObject>& node, double ms) {
    plat::TweenParams params;
    params.values[plat::TweenProperty::Alpha] = 0;
    params.time = ms;
    return services().app.tweens().to(scope(), node, std::move(params));
}

void TreeBoss::die() {
    EnemyCharacter::die();
    cancelTimers();
    sfx::play("baobap_die.wav");
    laserObj->setVisible(false);
    takeBody(attackRange);
    takeBody(laserRange);
    image->setFuncOnEnd(nullptr);
    playAction("die");
    image->transitionBrightness(kDeathLightMs, 1);
    plat::TweenService& tweens = services().app.tweens();
    others->lightUp(tweens, kDeathLightMs);
    startTimer("dieFadeTimer", kDeathFadeAtMs, [this] {
        others->fadeOut(services().app.tweens(), kDeathFadeMs);
        fadeTo0(image->display_obj(), kDeathFadeMs);
    });
    startTimer("particleTimer", kParticlesAtMs, [this] {
        if (!emitter) return;
        emitter->setVisible(true);
        emitter->start();
        fadeTo0(emitter, kParticleFadeMs);
    });
    if (EnemyPoolPort* pool = enemyServices().pool) pool->killAll();
}

void TreeBoss::dispose() {
    EnemyCharacter::dispose();
    if (others) {
        others->stopApproach();
        others->hideAll();
    }
    image->removeUpdater();
    laserObj->setVisible(false);
    takeBody(attackRange);
    takeBody(laserRange);
}

void TreeBoss::removeAll() {
    if (image) image->removeUpdater();
    if (laserObj) laserObj->removeSelf();
    EnemyCharacter::removeAll();
}

}  // namespace ov

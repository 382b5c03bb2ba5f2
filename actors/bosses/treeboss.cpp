/*
 * Drives the fight as a loop of timers. baseAttack scrolls the tree in together with its scenery,
 * and arrive fixes both in place and enters the loop: nextPattern picks a row, pattern waits out
 * its time, and the chosen attack calls nextPattern again. Harm is dealt through two invisible
 * rectangles that get a physics body only while a strike or the laser is live. die breaks the loop
 * by cancelling the timers before it sets up its own.
 */
#include "actors/bosses/treeboss.h"

#include "actors/bosses/summonminion.h"
#include "core/console.h"
#include "core/scenery/pex.h"
#include "core/services/sfx.h"
#include "platform/app/error.h"
#include "platform/physics/physics_world.h"
#include "platform/runtime/runtime.h"

namespace ov {

// time is the wait in ms before the row's attack. The two numbers bound a random count: ghosts in
// a wave, or strikes in a root attack.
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
// The negative x scale mirrors the laser as well as stretching it 2.7 times.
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

// The rectangle only holds a place and a size; it takes part in collisions only after giveBody has
// given it a body.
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
    summonEnemy_ = summonColumn(enemyRecord, "summonEnemy1");
    EnemyCharacter::initialize(layerSetter, enemyRecord, skinEntry);
    // atkTable as the base makes it: the record's attack type, action type 1, no push.

    others_ = std::make_shared<TreeScenery>(context());
    others_->build(layerSetter, services().random);
    removes.push_back(others_);

    attackRange_ = invisibleRange(kStrikeWidth, kStrikeHeight, kStrikeX, kStrikeY);
    laserRange_ = invisibleRange(kBandWidth, kBandHeight, kBandX, kBandY);
    for (const auto& range : {attackRange_, laserRange_}) {
        // weak_from_this is empty until a shared_ptr owns the boss, so initialize can't be called
        // from the constructor.
        range->setOwner(weak_from_this());
        display_obj()->insert(range);
    }

    // laser1 shows frames 72 to 74 once in 300 ms, which equals kLaser1Ms, so it ends just as
    // shootLaser switches to laser2. laser2 repeats frames 75 to 78 until it is paused.
    laserObj_ = others_->newSprite({sequence("laser1", 72, 3, 300, 1), sequence("laser2", 75, 4, 400, 0)});
    laserObj_->setBlendMode(plat::BlendMode::Screen);
    laserObj_->setScale(kLaserScaleX, kLaserScaleY);
    laserObj_->setVisible(false);
    layerSetter.setObj(laserObj_, "enemy_hitEffect");

    try {
        const std::string artFolder = context().resourceDirectory();
        // If loading throws, emitter_ stays null; setInit and the particle timer test for that.
        emitter_ =
            plat::ParticleEmitter::fromParams(pex::load("bob_particle.pex", "texture.png", artFolder), artFolder);
        emitter_->setPosition(480, 320);
        emitter_->stop();
        emitter_->setVisible(false);
        display_obj()->insert(emitter_);
    } catch (const std::exception& error) {
        // The burst is decoration; the death plays without it.
        consolePrint(std::string("tree boss: ") + error.what());
    }
}

void TreeBoss::setInit(std::optional<double> line) {
    EnemyCharacter::setInit(line);
    ghosts_.clear();
    arrived_ = false;
    // Undoes the fade and the brightness that an earlier death left on the scenery.
    others_->showAll();
    // 293 + 1300 = 1593: the image starts as far from home as the scenery group, so at equal speed
    // the two arrive together.
    image()->setPosition(kHomeX + TreeScenery::kAwayX, kImageY);
    others_->placeAway();
    laserObj_->setPosition(TreeScenery::kOutOfSightX, kBandY);
    laserObj_->setVisible(false);
    takeBody(attackRange_);
    takeBody(laserRange_);
    if (emitter_) {
        emitter_->stop();
        emitter_->setVisible(false);
        emitter_->setAlpha(1);
    }
    // nextPattern advances before it runs a row, so the first attack after arrival is row 2: a
    // wait of 5000 ms, then five to eight ghosts.
    runningAction_ = 1;
    angryTable_ = false;
}

void TreeBoss::baseAttack() {
    others_->playAll();
    playAction("std");
    // The image and the scenery must get the same velocity or the tree would come apart on the
    // way. At -8 points per frame the 1300 points take 163 frames.
    double velocity = image()->mover().getBgVelocity();
    if (velocity == 0) velocity = -kStillApproachSpeed;
    image()->mover().addUpdater(kImageY);
    image()->mover().setVelocity(XVelocity::of(velocity), 0);
    others_->approach(velocity, [this] { arrive(); });
}

void TreeBoss::arrive() {
    // Movement has to stop before anything is placed, or the updater could shift it again. Placing
    // is needed because the last step can overshoot: after 163 frames of 8 points the group stands
    // at 1300 - 1304 = -4, not 0.
    others_->stopApproach();
    image()->mover().removeUpdater();
    others_->placeHome();
    image()->setPosition(kHomeX, std::nullopt);
    arrived_ = true;
    enemyServices().manager.standMode();
    doAttack();
}

void TreeBoss::doAttack() { nextPattern(); }

void TreeBoss::nextPattern() {
    if (!alive()) return;
    ++runningAction_;
    // The table is chosen anew before each row while the row number carries over. If the HP falls
    // low during normal row 1, angry row 2 follows; after normal row 4, number 5 exceeds the three
    // angry rows and wraps to 1, the laser.
    angryTable_ = angry();
    const int size = angryTable_ ? static_cast<int>(kAngryTable.size()) : static_cast<int>(kNormalTable.size());
    if (runningAction_ > size) runningAction_ = 1;
    pattern();
}

const TreePatternRow& TreeBoss::currentRow() const {
    const auto index = static_cast<std::size_t>(runningAction_ - 1);
    return angryTable_ ? kAngryTable.at(index) : kNormalTable.at(index);
}

void TreeBoss::pattern() {
    // Copied into the timer's callback, so the attack that was announced still runs if the row or
    // the table changes during the wait.
    const TreePatternRow row = currentRow();
    startTimer("patternTimer", row.time, [this, row] {
        // Made a std::string so that == compares the text and not the pointers.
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
    for (const auto& [weak, appearance] : ghosts_) {
        auto ghost = weak.lock();
        if (ghost && ghost->spawnCount() == appearance && ghost->inUse() && ghost->alive()) ghost->die();
    }
    ghosts_.clear();
    const int n = services().random.range(minNum, maxNum);
    for (int i = 1; i <= n; ++i) {
        const double delay = services().random.range(1, kMaxGhostDelay);
        // Numbered names give each ghost its own timer. All of them fire within 500 ms, and the
        // shortest wait in either table is 1000 ms, so a wave is complete before the next row
        // acts.
        startTimer("ghostTimer" + std::to_string(i), delay, [this] {
            auto ghost = summonMinion(*this, summonEnemy_, services().random.range(kMinGhostGround, kMaxGhostGround));
            if (ghost) ghosts_.emplace_back(ghost, ghost->spawnCount());
        });
    }
    // The next row's wait starts at once and overlaps the arrival of the ghosts.
    nextPattern();
}

void TreeBoss::treeAttack(int minNum, int maxNum) {
    const int n = services().random.range(minNum, maxNum);
    startTimer(
        "resetTimer", kStrikeEveryMs, [this] { strike(); }, n);
    // With n = 2 the strikes start at 2300 and 4600 ms and the next row is picked at 4600 ms, so
    // its wait runs alongside the last strike's animation.
    startTimer("nextPatternTimer", kStrikeEveryMs * n, [this] { nextPattern(); });
}

void TreeBoss::strike() {
    takeBody(attackRange_);
    playAction("atk");
    std::weak_ptr<Character> weak = weak_from_this();
    image()->setFuncOnEnd([this, weak] {
        // The lock is tested first because alive() reads through this, which is valid only while
        // the boss exists. The area becomes harmful only now, when the swing has ended, and for
        // 100 ms.
        if (!weak.lock() || !alive()) return;
        giveBody(attackRange_);
        startTimer("removeBodyTimer", kStrikeBodyMs, [this] { takeBody(attackRange_); });
        playAction("atkAfter");
        image()->setFuncOnEnd([this, weak] {
            if (weak.lock() && alive()) playAction("std");
        });
    });
}

void TreeBoss::shootLaser() {
    others_->skillEff()->setPosition(TreeScenery::kChargeX, TreeScenery::kChargeY);
    others_->skillEff()->setVisible(true);
    others_->skillEff()->setSequence("skill");
    others_->skillEff()->play();
    context().sfx().play("mob_archer_charge.wav");
    // The stages are nested so that each starts when the one before is over: 900 ms of charge, 300
    // ms of laser1, 1000 ms of laser2. Only the last stage has a body, and the next row is picked
    // 2200 ms after the charge began.
    startTimer("laser1Timer", kChargeMs, [this] {
        laserObj_->setPosition(kLaser1X, kBandY);
        laserObj_->setVisible(true);
        laserObj_->setSequence("laser1");
        laserObj_->play();
        context().sfx().play("baobap_laser.wav");
        startTimer("laser2Timer", kLaser1Ms, [this] {
            laserObj_->setPosition(kLaser2X, kBandY);
            laserObj_->setSequence("laser2");
            laserObj_->play();
            giveBody(laserRange_);
            if (plat::Runtime* runtime = enemyServices().runtime) runtime->recorder().record("boss", "tree laser");
            startTimer("disappear", kLaserBurnMs, [this] {
                takeBody(laserRange_);
                laserObj_->pause();
                laserObj_->setVisible(false);
                nextPattern();
            });
        });
    });
}

void TreeBoss::giveBody(const std::shared_ptr<plat::Rect>& range) {
    plat::Runtime* runtime = enemyServices().runtime;
    plat::PhysicsWorld* physics = runtime ? runtime->physics() : nullptr;
    // Without physics nothing is armed, and a range that already has a body keeps it. The sensor
    // reports contacts without pushing what it touches.
    if (!physics || physics->hasBody(*range)) return;
    plat::BodyDef def;
    def.sensor = true;
    def.boxWidth = range->width();
    def.boxHeight = range->height();
    physics->addBody(range, def);
}

// Also called for ranges that have no body, for instance by setInit before the first attack.
void TreeBoss::takeBody(const std::shared_ptr<plat::Rect>& range) {
    plat::Runtime* runtime = enemyServices().runtime;
    if (plat::PhysicsWorld* physics = runtime ? runtime->physics() : nullptr) physics->removeBody(*range);
}

bool TreeBoss::strikeAreaArmed() const {
    plat::Runtime* runtime = enemyServices().runtime;
    return runtime && runtime->physics() && runtime->physics()->hasBody(*attackRange_);
}

bool TreeBoss::laserBandArmed() const {
    plat::Runtime* runtime = enemyServices().runtime;
    return runtime && runtime->physics() && runtime->physics()->hasBody(*laserRange_);
}

bool TreeBoss::hit(const combatResult& result) {
    if (!alive()) return true;
    const bool dead = baseHit(result);
    // The flash comes before die, which starts its own brightness transition on the same effects.
    image()->effects().setWhite();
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
    // Must precede the timers started below, or it would cancel them too. It drops pending rows,
    // strikes, laser stages and ghosts not yet summoned.
    cancelTimers();
    context().sfx().play("baobap_die.wav");
    laserObj_->setVisible(false);
    takeBody(attackRange_);
    takeBody(laserRange_);
    // Removes a strike's end callback, so it can't react to the end of the death animation.
    image()->setFuncOnEnd(nullptr);
    playAction("die");
    image()->effects().transitionBrightness(kDeathLightMs, 1);
    plat::TweenService& tweens = services().app.tweens();
    others_->lightUp(tweens, kDeathLightMs);
    // The death in ms: brightening from 0 to 1000, fading from 1300 to 1600, then particles from
    // 1600, faded out by 3100.
    startTimer("dieFadeTimer", kDeathFadeAtMs, [this] {
        others_->fadeOut(services().app.tweens(), kDeathFadeMs);
        fadeTo0(image()->display_obj(), kDeathFadeMs);
    });
    startTimer("particleTimer", kParticlesAtMs, [this] {
        if (!emitter_) return;
        emitter_->setVisible(true);
        emitter_->start();
        fadeTo0(emitter_, kParticleFadeMs);
    });
    if (EnemyPoolPort* pool = enemyServices().pool) pool->killAll();
}

void TreeBoss::dispose() {
    EnemyCharacter::dispose();
    if (others_) {
        others_->stopApproach();
        // The scenery sits in background layers of its own, so it has to be hidden separately from
        // the boss.
        others_->hideAll();
    }
    image()->mover().removeUpdater();
    laserObj_->setVisible(false);
    takeBody(attackRange_);
    takeBody(laserRange_);
}

void TreeBoss::removeAll() {
    if (image()) image()->mover().removeUpdater();
    // The laser was put in the hit effect layer, outside the boss's own display object, and needs
    // its own removal.
    if (laserObj_) laserObj_->removeSelf();
    EnemyCharacter::removeAll();
}

}  // namespace ov

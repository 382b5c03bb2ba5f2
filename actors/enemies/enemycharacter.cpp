/*
 * Builds an enemy from its database record and skin, then takes it through repeated stage visits.
 * After initialize, takeFromPool marks it in use and clears its old role, setInit arms it on a
 * ground line, and dispose parks it again. A hit lowers the hp and reports zero, but dying is a
 * separate call that pays out experience and drops. The in-use mark and the killToClear flag are
 * shared between these steps so that leaving the stage is counted once and the clear is not raised
 * twice.
 */
#include "actors/enemies/enemycharacter.h"

#include <algorithm>
#include <cmath>

#include "core/services/sfx.h"
#include "platform/app/error.h"
#include "platform/json/json_int.h"

namespace ov {

namespace {

// A missing column gives the fallback, so a record may leave out what it does not need.
double column(const plat::Json& row, const std::string& key, double fallback = 0) {
    const plat::Json* value = plat::field(row, key);
    return value ? plat::numberOr(*value, fallback) : fallback;
}

// A whole-number column: a value no int holds is the table's error.
int wholeColumn(const plat::Json& row, const std::string& key, double fallback = 0) {
    const std::optional<int> whole = plat::toInt(column(row, key, fallback));
    plat::check(whole.has_value(), "json_enemydb: " + key + " is out of range");
    return *whole;
}

// An explicit null counts as missing; other values are turned into text, so a numeric cell can be
// read here too.
std::string textColumn(const plat::Json& row, const std::string& key, const std::string& fallback = "") {
    const plat::Json* value = plat::field(row, key);
    return value && !value->is_null() ? plat::toText(*value) : fallback;
}

}  // namespace

EnemyCharacter::EnemyCharacter(ActorServices& services, EnemyServices& enemy) : Character(services), enemy_(enemy) {}

EnemyCharacter::~EnemyCharacter() = default;

void EnemyCharacter::initialize(layerSetter& layerSetter, const plat::Json& enemyRecord,
                                const enemySkin& enemySkinEntry) {
    setLayers(&layerSetter);
    // Kept as a pointer and used later by playAction, so the skin entry has to outlive the enemy.
    skin_ = &enemySkinEntry;
    EnemyProfile& profile = profile_;
    // Read ahead of the other columns because the image table and the height below both depend on
    // it.
    profile.recordScale = column(enemyRecord, "scale", 1);
    setPhysicsTable(enemySkinEntry.physics);
    Character::initialize(enemySkinEntry.initTable(profile.recordScale));
    // A weak link, so the display object does not keep the enemy alive. The enemy must already be
    // owned by a shared_ptr here, or the link is empty.
    display_obj()->setOwner(weak_from_this());

    profile.enemyNo = wholeColumn(enemyRecord, "enemyNo");
    profile.level = wholeColumn(enemyRecord, "level", 1);
    ActorStats& stats = writableStats();
    stats.maxHp = column(enemyRecord, "maxHp");
    setHp(stats.maxHp);
    stats.physicalDefense = column(enemyRecord, "physicalDefense");
    stats.magicalDefense = column(enemyRecord, "magicalDefense");
    stats.criticalRate = column(enemyRecord, "criticalRate");
    stats.criticalDmg = column(enemyRecord, "criticalDmg");
    stats.physicalPierceRate = column(enemyRecord, "physicalPierceRate");
    stats.magicalPierceRate = column(enemyRecord, "magicalPierceRate");
    stats.physicalResistRate = column(enemyRecord, "physicalResistRate");
    stats.magicalResistRate = column(enemyRecord, "magicalResistRate");
    stats.autoGuardRate = column(enemyRecord, "autoGuardRate");
    stats.normalAttackMinDmg = stats.skillAttackMinDmg = column(enemyRecord, "minDmg");
    stats.normalAttackMaxDmg = stats.skillAttackMaxDmg = column(enemyRecord, "maxDmg");
    stats.guardBreakAtt = 0;
    stats.attributeIncrease = 0;
    stats.bossAttIncrease = 0;
    stats.fireDefenseIncrease = stats.waterDefenseIncrease = stats.earthDefenseIncrease = stats.lightDefenseIncrease =
        stats.darkDefenseIncrease = 0;
    profile.element = wholeColumn(enemyRecord, "element");
    stats.attackElement = stats.defenseElement = profile.element;
    profile.faceFileName = textColumn(enemyRecord, "faceFilename", "none");
    profile.name = textColumn(enemyRecord, enemy_.language == 2 ? "name_eng" : "name");
    // The text has to match exactly; another spelling counts as false.
    profile.toKill = textColumn(enemyRecord, "toKill") == "TRUE";
    stats.isBoss = false;
    for (int type = 1; type <= 3; ++type) {
        const std::string n = std::to_string(type);
        // Type 2, for example, takes attackResistX2 and attackResistY2; the third value is 0 for
        // all three types.
        stats.actionResistTable[type] = {column(enemyRecord, "attackResistX" + n),
                                         column(enemyRecord, "attackResistY" + n), 0};
    }

    // Both helpers are given the image, so they come after Character::initialize.
    hitEffect_ = std::make_unique<hiteffect>(services().app, services().random);
    hitEffect_->initialize(layerSetter, *image());
    damageText_ = std::make_unique<damagetext>(services().app, services().random);
    damageText_->initialize(layerSetter, *image());

    setGround(kDefaultGround);
    profile.floatHeight = column(enemyRecord, "float");
    profile.height = column(enemyRecord, "height") * profile.recordScale;
    // The column holds hundredths: 250 becomes a speed of 2.5. The qualified call keeps a
    // subclass's setSpeed from running during the build.
    Character::setSpeed(column(enemyRecord, "moveSpeed") / 100);
    // A height of 100 at scale 1.5 is 150, and with a float of 20 the centre lies 75 + 20 = 95
    // above the ground. The float itself is not scaled.
    profile.center = kDefaultGround - profile.height / 2 - profile.floatHeight;

    image()->setPosition(kBuiltX, profile.center);
    image()->body().setCollisionType("ENEMY");
    placeInLayer(display_obj(), "enemy_back");

    auto row = std::make_shared<actionRow>();
    row->attackType = wholeColumn(enemyRecord, "attackType", 1);
    row->attackName = "attack";
    row->increaseType = 0;
    row->actionType = 1;
    row->stiff = 0;
    setAtkTable(row);
    stats.isStunImmune = textColumn(enemyRecord, "stunImmune") == "TRUE";
}

void EnemyCharacter::setInit(std::optional<double> line) {
    Character::setInit();
    ++spawnCount_;
    // Clears the mark at every arming, so a boss has to be marked after this call.
    writableStats().isBoss = false;
    writableStats().atkStatus = 1;
    writableStats().defStatus = 1;
    setGround(line.value_or(kDefaultGround));
    image()->setPosition(kArmedX, restingY());
    image()->body().activeBody();
    image()->show();
    // Larger y is lower on the screen, so an enemy on a line below the default one is drawn in
    // front.
    placeInLayer(display_obj(), groundLine() <= kDefaultGround ? "enemy_back" : "enemy_front");
}

// Clears what the last visit left in the role; without the in-use mark set here, dispose would
// neither count the enemy nor report it as missed.
void EnemyCharacter::takeFromPool() {
    inUse_ = true;
    role_.killToClear = false;
    setBoss(false);
    role_.comeback = false;
    role_.dropItems = plat::Json::array();
}

bool EnemyCharacter::baseHit(const combatResult& result) {
    context().sfx().play(kHitSound);
    hitEffect_->on();
    damageText_->on(result);
    // Clamped, so the comparison with zero is exact: 30 hp less 45 damage gives 0 and true. A
    // further hit at zero returns true again, and the caller has to expect that.
    setHp(std::max(0.0, hp() - result.damage));
    return hp() == 0;
}

// Ignores the report from baseHit, so an enemy at zero hp does not die through this version.
bool EnemyCharacter::hit(const combatResult& result) {
    baseHit(result);
    return true;
}

void EnemyCharacter::die() {
    Character::die();
    enemy_.manager.getExp(role_.exp);
    dropItem();
    if (role_.killToClear) {
        // Lowered before the manager is called, so the dispose that follows a death does not clear
        // the stage a second time.
        role_.killToClear = false;
        enemy_.manager.setIfKilledBoss();
        enemy_.manager.clear();
    }
}

void EnemyCharacter::dropItem() {
    // Whole amounts travel as whole numbers, as the script wrote them.
    const double gold = role_.gold;
    const plat::Json amount = gold == std::floor(gold) ? plat::Json(static_cast<long long>(gold)) : plat::Json(gold);
    // Sent on every call, even for an amount of 0; the items below need an array.
    enemy_.drops.dropItem(*image(), DropKind::gold, amount);
    if (!role_.dropItems.is_array()) return;
    for (const auto& entry : role_.dropItems) {
        const plat::Json* itemNo = plat::field(entry, "itemNo");
        const std::string number = itemNo ? plat::toText(*itemNo) : std::string();
        // The first digit decides: 3012 is equipment, 1203 is not, and an entry without a number
        // falls under etc.
        enemy_.drops.dropItem(*image(), !number.empty() && number[0] == '3' ? DropKind::equipment : DropKind::etc,
                              entry);
    }
}

void EnemyCharacter::dispose() {
    Character::dispose();
    // Only an enemy on stage counts: the preload and a second release of the
    // same enemy leave the count, the missed tally and the clear alone.
    const bool wasInUse = inUse_;
    if (wasInUse) enemy_.counter.subtractEnemyCount();
    // Removes the callback first, so the end of an animation cannot act on a parked enemy.
    image()->setFuncOnEnd(nullptr);
    image()->hide();
    image()->body().inActiveBody();
    hitEffect_->allOff();
    damageText_->allOff();
    // Lowered before the manager is told, so a dispose reached from those calls finds the enemy
    // out of use.
    inUse_ = false;
    image()->setPosition(kParkedAt, kParkedAt);
    // Still alive here means it left without being killed.
    if (wasInUse && profile_.toKill && alive()) enemy_.manager.enemyMissed();
    // Reached with the flag up when the enemy left without dying, so the stage still clears.
    if (wasInUse && role_.killToClear) {
        role_.killToClear = false;
        enemy_.manager.clear();
    }
    cancelTimers();
}

enemyInfo EnemyCharacter::getInfo() {
    enemyInfo info;
    info.hp = hp();
    info.maxHp = stats().maxHp;
    info.faceFileName = profile_.faceFileName;
    info.name = profile_.name;
    info.element = profile_.element;
    return info;
}

// Returns false and leaves the image as it was when there is no skin yet or the skin lacks the
// action, so a caller waiting for the animation's end has to check the result.
bool EnemyCharacter::playAction(const std::string& key) {
    const ImageSequenceOptions* action = skin_ ? skin_->action(key) : nullptr;
    if (!action) return false;
    image()->setSequence(*action);
    image()->play();
    return true;
}

void EnemyCharacter::removeAll() {
    // Null before initialize and after an earlier removal. Both helpers go before the image they
    // were given, and no hit or dispose may follow, as those use them unchecked.
    if (hitEffect_) hitEffect_->removeAll();
    if (damageText_) damageText_->removeAll();
    hitEffect_.reset();
    damageText_.reset();
    Character::removeAll();
}

}  // namespace ov

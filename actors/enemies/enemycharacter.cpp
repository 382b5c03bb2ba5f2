#include "actors/enemies/enemycharacter.h"

#include <algorithm>
#include <cmath>

#include "core/services/sfx.h"
#include "platform/app/error.h"
#include "platform/json/json_int.h"

namespace ov {

namespace {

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

std::string textColumn(const plat::Json& row, const std::string& key, const std::string& fallback = "") {
    const plat::Json* value = plat::field(row, key);
    return value && !value->is_null() ? plat::toText(*value) : fallback;
}

}  // namespace

EnemyCharacter::EnemyCharacter(ActorServices& services, EnemyServices& enemy) : Character(services), enemy_(enemy) {}

EnemyCharacter::~EnemyCharacter() = default;

void EnemyCharacter::initialize(layerSetter& layerSetter, const plat::Json& enemyRecord,
                                const enemySkin& enemySkinEntry) {
    layers = &layerSetter;
    record = enemyRecord;
    skin = &enemySkinEntry;
    recordScale = column(enemyRecord, "scale", 1);
    physicsTable = enemySkinEntry.physics;
    Character::initialize(enemySkinEntry.initTable(recordScale));
    display_obj()->setOwner(weak_from_this());

    enemyNo = wholeColumn(enemyRecord, "enemyNo");
    level = wholeColumn(enemyRecord, "level", 1);
    maxHp = column(enemyRecord, "maxHp");
    hp = maxHp;
    physicalDefense = column(enemyRecord, "physicalDefense");
    magicalDefense = column(enemyRecord, "magicalDefense");
    criticalRate = column(enemyRecord, "criticalRate");
    criticalDmg = column(enemyRecord, "criticalDmg");
    physicalPierceRate = column(enemyRecord, "physicalPierceRate");
    magicalPierceRate = column(enemyRecord, "magicalPierceRate");
    physicalResistRate = column(enemyRecord, "physicalResistRate");
    magicalResistRate = column(enemyRecord, "magicalResistRate");
    autoGuardRate = column(enemyRecord, "autoGuardRate");
    normalAttackMinDmg = skillAttackMinDmg = column(enemyRecord, "minDmg");
    normalAttackMaxDmg = skillAttackMaxDmg = column(enemyRecord, "maxDmg");
    guardBreakAtt = 0;
    attributeIncrease = 0;
    bossAttIncrease = 0;
    fireDefenseIncrease = waterDefenseIncrease = earthDefenseIncrease = lightDefenseIncrease = darkDefenseIncrease = 0;
    element = wholeColumn(enemyRecord, "element");
    attackElement = defenseElement = element;
    faceFileName = textColumn(enemyRecord, "faceFilename", "none");
    name = textColumn(enemyRecord, enemy_.language == 2 ? "name_eng" : "name");
    toKill = textColumn(enemyRecord, "toKill") == "TRUE";
    isBoss = false;
    for (int type = 1; type <= 3; ++type) {
        const std::string n = std::to_string(type);
        actionResistTable[type] = {column(enemyRecord, "attackResistX" + n), column(enemyRecord, "attackResistY" + n),
                                   0};
    }

    hitEffect = std::make_unique<hiteffect>(services().app, services().random);
    hitEffect->initialize(layerSetter, *image);
    damageText = std::make_unique<damagetext>(services().app, services().random);
    damageText->initialize(layerSetter, *image);

    setGround(kDefaultGround);
    floatHeight = column(enemyRecord, "float");
    height = column(enemyRecord, "height") * recordScale;
    moveSpeed = column(enemyRecord, "moveSpeed") / 100;
    center = kDefaultGround - height / 2 - floatHeight;

    image->setPosition(kBuiltX, center);
    image->body().setCollisionType("ENEMY");
    placeInLayer(display_obj(), "enemy_back");

    auto row = std::make_shared<actionRow>();
    row->attackType = wholeColumn(enemyRecord, "attackType", 1);
    row->attackName = "attack";
    row->increaseType = 0;
    row->actionType = 1;
    row->stiff = 0;
    atkTable = row;
    isStunImmune = textColumn(enemyRecord, "stunImmune") == "TRUE";
}

void EnemyCharacter::setInit(std::optional<double> line) {
    Character::setInit();
    ++spawnCount;
    isBoss = false;
    atkStatus = 1;
    defStatus = 1;
    setGround(line.value_or(kDefaultGround));
    image->setPosition(kArmedX, restingY());
    image->body().activeBody();
    image->show();
    placeInLayer(display_obj(), groundLine() <= kDefaultGround ? "enemy_back" : "enemy_front");
}

void EnemyCharacter::clearRole() {
    killToClear = false;
    isBoss = false;
    comeback = false;
    dropItems = plat::Json::array();
}

bool EnemyCharacter::baseHit(const combatResult& result) {
    sfx::play(kHitSound);
    hitEffect->on();
    damageText->on(result);
    hp = std::max(0.0, hp - result.damage);
    return hp == 0;
}

bool EnemyCharacter::hit(const combatResult& result) {
    baseHit(result);
    return true;
}

void EnemyCharacter::die() {
    Character::die();
    enemy_.manager.getExp(exp);
    dropItem();
    if (killToClear) {
        killToClear = false;
        enemy_.manager.setIfKilledBoss();
        enemy_.manager.clear();
    }
}

void EnemyCharacter::dropItem() {
    // Whole amounts travel as whole numbers, as the script wrote them.
    const plat::Json amount = gold == std::floor(gold) ? plat::Json(static_cast<long long>(gold)) : plat::Json(gold);
    enemy_.drops.dropItem(*image, DropKind::gold, amount);
    if (!dropItems.is_array()) return;
    for (const auto& entry : dropItems) {
        const plat::Json* itemNo = plat::field(entry, "itemNo");
        const std::string number = itemNo ? plat::toText(*itemNo) : std::string();
        enemy_.drops.dropItem(*image, !number.empty() && number[0] == '3' ? DropKind::equipment : DropKind::etc, entry);
    }
}

void EnemyCharacter::dispose() {
    Character::dispose();
    // Only an enemy on stage counts: the preload and a second release of the
    // same enemy leave the count, the missed tally and the clear alone.
    const bool wasInUse = inUse;
    if (wasInUse) enemy_.counter.subtractEnemyCount();
    image->setFuncOnEnd(nullptr);
    image->hide();
    image->body().inActiveBody();
    hitEffect->allOff();
    damageText->allOff();
    inUse = false;
    image->setPosition(kParkedAt, kParkedAt);
    if (wasInUse && toKill && isAlive) enemy_.manager.enemyMissed();
    if (wasInUse && killToClear) {
        killToClear = false;
        enemy_.manager.clear();
    }
    cancelTimers();
}

enemyInfo EnemyCharacter::getInfo() {
    enemyInfo info;
    info.hp = hp;
    info.maxHp = maxHp;
    info.faceFileName = faceFileName;
    info.name = name;
    info.element = element;
    return info;
}

bool EnemyCharacter::playAction(const std::string& key) {
    const ImageSequenceOptions* action = skin ? skin->action(key) : nullptr;
    if (!action) return false;
    image->setSequence(*action);
    image->play();
    return true;
}

void EnemyCharacter::removeAll() {
    if (hitEffect) hitEffect->removeAll();
    if (damageText) damageText->removeAll();
    hitEffect.reset();
    damageText.reset();
    Character::removeAll();
}

}  // namespace ov

/*
 * Keeps a battle's enemies in one list per enemy number and hands idle ones out again before
 * building more. A spawn looks for an idle enemy of its number, falls back to building one from
 * its database row, then counts it on stage. The preload sends the script's rows down that same
 * path and releases the lot afterwards, so later spawns find enemies ready. Commands to the whole
 * crowd walk the lists through one shared helper. The layers must be set before the first enemy is
 * built.
 */
#include "battle/stage/enemypool.h"

#include "actors/registry/enemyregistry.h"
#include "battle/stage/stagecheck.h"
#include "core/console.h"
#include "platform/app/error.h"
#include "platform/json/json_int.h"

namespace ov {

enemyPool::enemyPool(ActorServices& services, EnemyServices& enemy, plat::Json enemyRows, const enemySkinTable& skins)
    : services_(services),
      enemy_(enemy),
      enemyRows_(std::move(enemyRows)),
      skins_(skins) {}

enemyPool::~enemyPool() = default;

void enemyPool::initialize(layerSetter& layers) { layers_ = &layers; }

template <typename Fn>
void enemyPool::eachLastFirst(Fn fn) {
    // By index over a copy: a callback run from here (a held "wait") may spawn and grow a list.
    for (auto& [number, list] : poolTable_) {
        // Numbers go in ascending order, each list from its newest enemy back: 1 holding a, b and
        // 2 holding c gives b, a, c. The copied shared pointers also keep these enemies alive
        // during the walk.
        const List snapshot = list;
        for (auto it = snapshot.rbegin(); it != snapshot.rend(); ++it) fn(**it);
    }
}

const plat::Json* enemyPool::findRecord(int enemyNo) const {
    if (!enemyRows_.is_array()) return nullptr;
    for (const auto& row : enemyRows_) {
        // Compared as doubles, so 3.0 matches 3, while 3.5 or the text "3" does not. The first of
        // duplicate rows wins.
        const plat::Json* number = plat::field(row, "enemyNo");
        if (number && number->is_number() && number->get<double>() == enemyNo) return &row;
    }
    return nullptr;
}

std::shared_ptr<EnemyCharacter> enemyPool::getEnemy(int enemyNo) {
    std::shared_ptr<EnemyCharacter> enemy;
    for (const auto& candidate : poolTable_[enemyNo]) {
        if (!candidate->inUse()) {
            enemy = candidate;
            break;
        }
    }
    if (!enemy) enemy = createEnemy(enemyNo);
    if (!enemy) return nullptr;
    // Counted only with an enemy in hand: a build that gives nothing must not leave the count
    // above zero, or a held "wait" would not end.
    enemy_.counter.addEnemyCount();
    enemy->takeFromPool();
    return enemy;
}

std::shared_ptr<EnemyCharacter> enemyPool::createEnemy(int enemyNo) {
    plat::check(enemyRows_.is_array(), "cannot find enemydb");
    plat::check(layers_ != nullptr, "the enemy pool is not initialized");
    const plat::Json* record = findRecord(enemyNo);
    plat::check(record != nullptr, "cannot find enemyNo " + std::to_string(enemyNo));
    const plat::Json* base = plat::field(*record, "base");
    plat::check(base && base->is_string(), "cannot find enemyBase: ");
    const plat::Json* skinName = plat::field(*record, "skinName");
    plat::check(skinName && skinName->is_string(), "cannot find enemySkin ");
    const enemySkin* skin = skins_.find(skinName->get<std::string>());
    plat::check(skin != nullptr, "skin is not exist: " + skinName->get<std::string>());
    auto enemy = enemyClassTable(base->get<std::string>(), services_, enemy_);
    if (!enemy) {
        // The table names the class; a name outside the registry builds nothing.
        consolePrint("cannot find enemyBase: " + base->get<std::string>() + ", enemy " + std::to_string(enemyNo) +
                     " skipped");
        return nullptr;
    }
    enemy->initialize(*layers_, *record, *skin);
    // Stored after initialize, so an enemy whose setup throws does not enter the list.
    poolTable_[enemyNo].push_back(enemy);
    return enemy;
}

void enemyPool::loadEnemy(const plat::Json& stageRows) {
    if (!stageRows.is_array()) return;
    for (const auto& row : stageRows) {
        const std::optional<double> named = namedEnemy(row);
        if (!named) continue;
        const std::optional<int> enemyNo = plat::toInt(*named);
        plat::check(enemyNo.has_value(), "cannot find enemyNo " + plat::numberToText(*named));
        // The enemies stay taken until the loop ends, so on an empty pool rows 3, 3, 5 build two
        // of number 3 and one of 5.
        getEnemy(*enemyNo);
    }
    disposeAll();
}

void enemyPool::disposeAll() {
    eachLastFirst([](EnemyCharacter& e) {
        e.dispose();
        e.setAlive(false);
    });
}

void enemyPool::killAll() {
    eachLastFirst([](EnemyCharacter& e) {
        // Passes over idle enemies and those no longer alive, so their death is not started again.
        if (e.inUse() && e.alive()) e.die();
    });
}

void enemyPool::setSpeedMultiple(std::optional<double> multiple) {
    eachLastFirst([&](EnemyCharacter& e) {
        if (e.inUse()) e.setSpeedMultiple(multiple);
    });
}

void enemyPool::setColor(const ColorFade& fade) {
    eachLastFirst([&](EnemyCharacter& e) {
        if (e.inUse()) e.setColor(fade);
    });
}

// No kind reacts to lumo mode; the flag is all the older battle state reads.
void enemyPool::lumoModeOn() {
    eachLastFirst([](EnemyCharacter& e) { e.setLumoMode(true); });
}

void enemyPool::lumoModeOff() {
    eachLastFirst([](EnemyCharacter& e) { e.setLumoMode(false); });
}

void enemyPool::pause() {
    eachLastFirst([](EnemyCharacter& e) { e.pause(); });
}

void enemyPool::resume() {
    eachLastFirst([](EnemyCharacter& e) { e.resume(); });
}

void enemyPool::removeAll() {
    eachLastFirst([](EnemyCharacter& e) { e.removeAll(); });
    poolTable_.clear();
}

}  // namespace ov

/*
 * Turns stage rows into enemies. spawnLine takes an enemy from the pool and packs its entrance
 * into a step, which runs at once or waits with the tally and then the boss warning. showStep
 * applies the row's scroll, music and message settings before it arms the enemy. initialize comes
 * first: it hands the layers to the warning, and without it showStep passes over the hero,
 * background and layers.
 */
#include "battle/older/eventsystem.h"

#include "core/console.h"

#include "core/services/soundtrack.h"
#include "platform/storage/file_name.h"

namespace ov {

namespace {

// A missing field reads as empty text, so the flag tests below take it as not set.
std::string text(const plat::Json& row, const char* key) {
    const plat::Json* value = plat::field(row, key);
    return value ? plat::toText(*value) : std::string();
}

}  // namespace

eventsystem::eventsystem(OlderEnemyPool& pool, OlderTally& tally, OlderMessageLine& messages, bossWarning& warning,
                         Soundtrack& music)
    : pool_(pool),
      tally_(tally),
      messages_(messages),
      warning_(warning),
      music_(music) {}

void eventsystem::initialize(const plat::Json&, OlderHero& hero, OlderBackground& background, layerSetter& layers) {
    hero_ = &hero;
    background_ = &background;
    layers_ = &layers;
    warning_.initialize(&layers);
}

void eventsystem::run(const plat::Json& first, const plat::Json& second) { tally_.registerStageTable(first, second); }

void eventsystem::showStep(const std::shared_ptr<OlderStageEnemy>& enemy, const plat::Json& row) {
    if (text(row, "scrollStopOnShow") == "TRUE") {
        if (background_) background_->setSpeed(0);
        if (hero_) hero_->standMode();
    }
    const std::string bgm = text(row, "bgm");
    if (!bgm.empty() && bgm != "null") {
        // The track name becomes a path under "bgm/": a plain file name only.
        if (plat::isBareName(bgm)) {
            music_.start(bgm);
        } else {
            consolePrint("eventsystem: bgm is not a file name: " + bgm);
        }
    }
    // Read after the scroll stop, so a row with both settings ends at this speed. The test for
    // empty text also ensures that the key exists before row[...] reads it.
    const std::string speed = text(row, "scrollSpeedOnShow");
    if (!speed.empty() && speed != "FALSE" && background_)
        background_->setSpeed(plat::numberOr(row["scrollSpeedOnShow"], 0));
    const std::string message = text(row, "sMessage");
    if (!message.empty() && message != "null") messages_.showSystemMessage(message);
    enemy->setGroundLevel(plat::numberOr(row.value("showPosY", plat::Json()), 0));
    enemy->reset();
    enemy->baseAttack();
    if (layers_) {
        layers_->sortLayer("enemy_front");
        layers_->sortLayer("enemy_back");
    }
}

void eventsystem::spawnLine(const plat::Json&, const plat::Json& row) {
    auto enemy = pool_.get(row.value("enemyNo", plat::Json()));
    if (!enemy) return;
    // The step holds its own copy of the row and a share of the enemy, since it may run after
    // spawnLine has returned.
    auto step = [this, enemy, row] { showStep(enemy, row); };
    if (text(row, "killToClear") == "TRUE") {
        enemy->setKillToClear(true);
        if (text(row, "bossWarning") == "TRUE") {
            tally_.setZeroCountFunc([this, step] { warning_.run(step); });
            return;
        }
    } else {
        enemy->setKillToClear(false);
    }
    step();
}

}  // namespace ov

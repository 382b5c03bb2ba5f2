/*
 * Supplies the sheet, frame sequences and hit outlines of a melee hero's attack effects, and
 * replaces the shared handling for one attack. The constructor hands the finished table to
 * attackEffect, and showAttackEffect passes each name but "hyper" straight on to it. The hyper
 * instead takes a row of blasts from the pool in one go and shows them one after another from left
 * to right. A timer beside each blast plays its sound through the hero pointer that initialize
 * sets.
 */
#include "actors/effects/attackeffect_berserker.h"

#include "actors/effects/effecttables.h"

namespace ov {

namespace {

using namespace effecttables;

// Each outline is four corners as x,y pairs: here (-200,-100), (250,-100), (250,300), (-400,200).
// kHighBlade starts at y -260 instead of -100, and kLongBlade reaches x 450 instead of 250.
const std::vector<double> kBlade = {-200, -100, 250, -100, 250, 300, -400, 200};
const std::vector<double> kHighBlade = {-200, -260, 300, -260, 300, 300, -400, 200};
const std::vector<double> kLongBlade = {-200, -100, 450, -100, 450, 300, -400, 200};

EffectTable berserkerTable() {
    EffectTable t;
    t.imageSheet = "images/character/berserker_attackeffect.png";
    t.imageSheetAtlas = "imageAtlases.berserker_attackeffect";
    t.flipX = true;
    t.sequence = {
        run("attack1", 12, 3, 300, false), run("attack2", 15, 3, 300, false), run("attack3", 18, 3, 300, false),
        run("attack4", 21, 5, 500, false), run("skill1", 34, 4, 300, false),  run("skill2", 1, 11, 550, false),
        run("skill3", 38, 3, 300, false),  run("hyper", 26, 5, 500, false),   run("jumpatk", 31, 3, 300, false)};
    add(t, {"atk1", "attack1", false, 100, 2, 2, kBlade, {0, -110}});
    add(t, {"atk2", "attack2", false, 100, 2, 2, {-200, -80, 300, -80, 300, 300, -400, 200}, {10, -110}});
    add(t, {"atk3", "attack3", false, 100, 2, 2, kHighBlade, {10, -110}});
    add(t, {"atk4", "attack4", false, 100, 2, 2, kLongBlade, {10, -140}});
    add(t, {"skill1", "skill1", false, 100, 2, 2, kLongBlade, {0, -70}});
    // add hands back the stored entry, so a setting outside the listed values is written onto it
    // afterwards.
    add(t, {"skill2", "skill2", false, 100, 2, 2, {-200, -80, 400, -80, 400, 300, -400, 200}, {400, -70}}).noCancel =
        true;
    add(t, {"skill3", "skill3", false, 100, 2, 2, kBlade, {0, -70}});
    add(t, {"hyper", "hyper", false, 100, 2.5, 2.5, {-100, -200, 50, -200, 50, 300, -100, 300}, {0, -70}});
    add(t, {"jumpatk", "jumpatk", false, 100, 2, 2, kHighBlade, {0, -70}});
    return t;
}

}  // namespace

BerserkerAttackEffect::BerserkerAttackEffect(GameContext& context) : attackEffect(context, berserkerTable()) {}

void BerserkerAttackEffect::initialize(layerSetter* layers, EffectOwner& owner) {
    attackEffect::initialize(layers, owner);
    // The cast gives null when the owner is not a HeroEffectOwner, which is why the sound callback
    // tests hero_ first.
    hero_ = dynamic_cast<HeroEffectOwner*>(&owner);
}

EffectSprite* BerserkerAttackEffect::showAttackEffect(const std::string& aniName, int level) {
    if (aniName != "hyper") return attackEffect::showAttackEffect(aniName, level);
    const bool full = level >= 3;
    // Both forms end at the same place: 8 blasts 100 apart run from x 240 to 940, 4 blasts 200
    // apart from x 340 to 940. The last one starts after 1050 ms or 900 ms.
    const int blasts = full ? 8 : 4;
    const double spacing = full ? 100 : 200, stagger = full ? 150 : 300;
    // Every blast is taken and dressed now, so all carry the record of this moment.
    std::vector<EffectSprite*> taken;
    for (int i = 0; i < blasts; ++i) {
        EffectSprite& blast = getEffect();
        setEff(blast, "hyper");
        taken.push_back(&blast);
    }
    for (int i = 1; i <= blasts; ++i) {
        const double delay = stagger * (i - 1);
        showEff(*taken[static_cast<std::size_t>(i - 1)], "hyper", 140 + spacing * i, kBlastY, delay);
        // Sound and blast share one delay so that they fall together. The number in the name gives
        // each blast its own timer.
        later("hyperSound" + std::to_string(i), delay, [this] {
            if (hero_) hero_->playSound("hyper");
        });
    }
    return taken.front();
}

}  // namespace ov

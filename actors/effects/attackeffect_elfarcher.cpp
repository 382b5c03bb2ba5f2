/*
 * Turns attack names into bow shots: the name picks a table row, and a pooled sprite is shown at
 * the owner's origin plus that row's offset. A flying shot also gets a timer that starts its
 * flight. Arrows end through disappear, reached from the end of the flight or from an accepted
 * strike, and the isAttacked flag decides there whether MP is paid. The trap works apart from this
 * on four sprites reserved in initialize, which has to run before any attack.
 */
#include "actors/effects/attackeffect_elfarcher.h"

#include "actors/effects/effecttables.h"

namespace ov {

namespace {

using namespace effecttables;

// Body outlines are x, y pairs around the sprite's origin: this one spans 200 by 100.
const std::vector<double> kArrow = {-100, -50, 100, -50, 100, 50, -100, 50};
const std::vector<double> kHyperShot = {-200, -100, 350, -100, 350, 100, -200, 100};
// Repeats handed to the timer; the first shot is fired directly and comes on top of them.
constexpr int kBarrage = 20, kFullBarrage = 50;
constexpr double kBarrageMs = 100;
constexpr double kVolleyMs = 200;
constexpr int kVolleyArrows = 2;

// The rows below and layTrap refer to these sequences by name, and layTrap builds trap1 to trap4
// itself, so a renamed sequence has to change there too.
EffectTable bowSheet() {
    EffectTable t;
    t.imageSheet = "images/character/elfarcher_attackeffect.png";
    t.imageSheetAtlas = "imageAtlases.elfarcher_attackeffect";
    // The list for skill1 has 5 + 4 + 4 = 13 entries, so frame 12 holds a little longer than 13
    // and 14.
    t.sequence = {run("all", 1, 26, 400, true),
                  run("attack1", 1, 4, 400, true),
                  frames("skill1", repeated({{12, 5}, {13, 4}, {14, 4}}), 350, false),
                  run("skill2", 8, 4, 280, false),
                  run("skill3", 8, 4, 400, false),
                  run("hyper", 8, 4, 280, false),
                  run("hyper3", 15, 4, 280, false),
                  run("trap1", 23, 1, 300, true),
                  run("trap2", 24, 1, 300, true),
                  run("trap3", 25, 1, 300, true),
                  run("trap4", 26, 1, 300, true)};
    return t;
}

}  // namespace

EffectTable elfarcherTable(EffectTable t) {
    add(t, {"atk", "attack1", true, 100, 1.6, 2, kArrow, {70, -20}}).delayBefore = 150;
    add(t, {"jumpatk", "attack1", true, 100, 1.6, 2, kArrow, {70, 0}}).delayBefore = 150;
    add(t, {"skill1", "skill1", true, 20, 2, 2, {-300, -160, 220, -160, 220, 280, -300, 280}, {50, -150}});
    add(t, {"skill2", "skill2", true, 70, 2.6, 2.6, {-200, -100, 370, -100, 370, 100, -200, 100}, {370, -20}});
    add(t, {"skill3", "skill3", true, 70, 2.6, 2.6, {-250, -100, 370, -100, 370, 100, -250, 100}, {370, -20}});
    add(t, {"hyper", "hyper", true, 70, 2, 2, kHyperShot, {340, 0}});
    add(t, {"hyper3", "hyper3", true, 70, 2, 2, kHyperShot, {340, 0}});
    add(t, {"trapEff", "skill3", true, 70, 2, 2, {}, {370, -20}}).noPhysics = true;
    // The trap has no row because layTrap places and times it itself; it reads this outline
    // directly, 535 wide and 420 high.
    t.physics["trap1"] = {-260, -140, 275, -140, 275, 280, -260, 280};
    return t;
}

attackeffect_elfarcher::attackeffect_elfarcher(GameContext& context)
    : attackeffect_elfarcher(context, elfarcherTable(bowSheet())) {}

attackeffect_elfarcher::attackeffect_elfarcher(GameContext& context, EffectTable table)
    : attackEffect(context, std::move(table)) {}

void attackeffect_elfarcher::initialize(layerSetter* layers, EffectOwner& owner) {
    attackEffect::initialize(layers, owner);
    // Null for an owner that is not a hero; sounds and the slow condition are then skipped.
    hero_ = dynamic_cast<HeroEffectOwner*>(&owner);
    overGroup_ = std::make_shared<plat::Group>();
    // Drops the pointers of an earlier run, since layTrap relies on indexes 0 to 3 being trap1 to
    // trap4.
    traps_.clear();
    for (int i = 1; i <= 4; ++i) {
        EffectSprite& trap = addExtra("trap" + std::to_string(i));
        trap.sprite->setBlendMode(plat::BlendMode::Screen);
        overGroup_->insert(trap.sprite);
        traps_.push_back(&trap);
    }
    placeIn(overGroup_, "ui_top");
}

EffectSprite& attackeffect_elfarcher::shot(const std::string& aniName, bool flying, double dx, double dy) {
    EffectSprite& effect = getEffect();
    setEff(effect, aniName);
    // A reused sprite may still carry the flag of its last strike, which would make strikeAccepted
    // ignore this arrow's first contact.
    effect.isAttacked = false;
    effect.aniName = aniName;
    const EffectPoint offset = table_.adjust.at(aniName);
    const plat::Point at = owner()->effectOrigin();
    // The same delay goes to showEff and to the flight timer, so an arrow starts to move when it
    // is due to show, 150 ms after the call for atk.
    const double delay = entry(aniName).delayBefore;
    showEff(effect, aniName, at.x + offset.x + dx, at.y + offset.y + dy, delay);
    if (flying) {
        EffectSprite* raw = &effect;
        const unsigned generation = effect.generation;
        std::weak_ptr<attackEffect> weak = weak_from_this();
        // The weak pointer is tested first because raw belongs to the pool. It is empty unless a
        // shared_ptr owns the pool, and then no arrow would ever fly. The generation test stops a
        // timer meant for an earlier show of the sprite.
        effect.shotTimer =
            runtime().app().performWithDelay(scope(), delay, [this, weak, raw, generation](const plat::TimerEvent&) {
                if (!weak.expired() && raw->generation == generation) fly(*raw);
            });
    }
    return effect;
}

// The end point and the time are fixed, so the speed depends on the start: from x 200 an arrow
// covers 600 points in 300 ms, from x 500 only 300.
void attackeffect_elfarcher::fly(EffectSprite& arrow) {
    plat::TweenParams flight;
    flight.values = {{plat::TweenProperty::X, kFlightEndX}};
    flight.time = kFlightMs;
    flight.tag = "attackeffect_elfarcher";
    EffectSprite* raw = &arrow;
    const unsigned generation = arrow.generation;
    std::weak_ptr<attackEffect> weak = weak_from_this();
    flight.onComplete = [this, weak, raw, generation] {
        if (!weak.expired() && raw->generation == generation) disappear(*raw);
    };
    arrow.tween = runtime().app().tweens().to(scope(), arrow.sprite, std::move(flight));
}

EffectSprite* attackeffect_elfarcher::showAttackEffect(const std::string& requested, int level) {
    // A hyper at level 2 keeps its name and repeats 20 times; at level 3 it becomes hyper3 and
    // repeats 50 times.
    const std::string aniName = requested == "hyper" && level >= 3 ? "hyper3" : requested;
    auto sound = [this](const char* key) {
        if (hero_) hero_->playSound(key);
    };
    if (aniName == "atk") {
        EffectSprite& first = shot("atk", true, 0, 0);
        sound("attack");
        later(
            "atkTimer", kVolleyMs,
            [this, sound] {
                shot("atk", true, 0, 0);
                sound("attack");
            },
            kVolleyArrows);
        return &first;
    }
    if (aniName == "jumpatk") {
        sound("jumpatk");
        return &shot("jumpatk", true, 0, -40);
    }
    if (aniName == "skill2") {
        // Calls the base directly, as this override would treat trapEff as a standing shot and ask
        // for a sound of that name.
        EffectSprite* mark = attackEffect::showAttackEffect("trapEff");
        sound("skill2");
        later("showDebuffTimer", kTrapDelayMs, [this] { layTrap(); });
        return mark;
    }
    if (aniName == "hyper" || aniName == "hyper3") {
        EffectSprite& first = shot(aniName, false, 0, 0);
        sound("hyper");
        later(
            "hyperTimer", kBarrageMs,
            [this, aniName, sound] {
                // With the row's offset of 340, the shots land 210 to 590 points right of the
                // origin. The origin is read again for each shot, so the barrage follows an owner
                // that moves.
                auto& random = runtime().random();
                const int dx = random.range(-130, 250);
                const int dy = random.range(-40, 40);
                shot(aniName, false, dx, dy);
                sound("hyper");
            },
            aniName == "hyper3" ? kFullBarrage : kBarrage);
        return &first;
    }
    // skill1, skill3: a standing shot with its sound.
    EffectSprite& standing = shot(aniName, false, 0, 0);
    sound(aniName.c_str());
    return &standing;
}

// Three sprites blink as lights while the fourth stays opaque and carries the body that strikes.
void attackeffect_elfarcher::layTrap() {
    for (std::size_t i = 0; i < traps_.size(); ++i) {
        EffectSprite& trap = *traps_[i];
        cancelShow(trap);
        // A blink left from a trap laid earlier would go on changing the alpha set below.
        runtime().app().tweens().cancel(trap.tween);
        trap.sprite->setPosition(kTrapX, kTrapY);
        trap.sprite->setSequence("trap" + std::to_string(i + 1));
        trap.sprite->setScale(2, 2);
        trap.sprite->setVisible(true);
        trap.sprite->setAlpha(0);
        trap.sprite->play();
        trap.onUse = true;
        trap.aniName = "trap" + std::to_string(i + 1);
    }
    // Starts at 0, 200 and 400 ms. A full blink takes 400 ms, so the first and third lights run
    // together and the second runs opposite to them.
    for (std::size_t i = 0; i < 3; ++i) {
        EffectSprite* trap = traps_[i];
        const unsigned generation = trap->generation;
        trap->shotTimer = runtime().app().performWithDelay(scope(), kBlinkMs * static_cast<double>(i),
                                                           [this, trap, generation](const plat::TimerEvent&) {
                                                               if (trap->generation == generation) blink(*trap, 1);
                                                           });
    }
    EffectSprite& body = *traps_[3];
    body.sprite->setAlpha(1);
    body.info = owner()->effectAttackInfo();
    giveBody(body, table_.physics.at("trap1"));
    later("disappearTimer", kTrapMs, [this] {
        // Going backwards removes the striking body before the lights.
        for (auto it = traps_.rbegin(); it != traps_.rend(); ++it) disappear(**it);
    });
}

// Each fade starts the opposite one when it completes, 1 then 0 then 1, so the chain has no end of
// its own and lasts until the tween is cancelled or the generation changes.
void attackeffect_elfarcher::blink(EffectSprite& trap, double to) {
    plat::TweenParams step;
    step.values = {{plat::TweenProperty::Alpha, to}};
    step.time = kBlinkMs;
    EffectSprite* raw = &trap;
    const unsigned generation = trap.generation;
    std::weak_ptr<attackEffect> weak = weak_from_this();
    step.onComplete = [this, weak, raw, generation, to] {
        if (!weak.expired() && raw->generation == generation) blink(*raw, 1 - to);
    };
    trap.tween = runtime().app().tweens().to(scope(), trap.sprite, std::move(step));
}

void attackeffect_elfarcher::strikeAccepted(const combatResult& result, EffectSprite& effect) {
    const bool arrow = effect.aniName == "atk" || effect.aniName == "jumpatk";
    // An arrow that struck is on its way out; a second contact of the same step counts for nothing.
    if (arrow && effect.isAttacked) return;
    attackEffect::strikeAccepted(result, effect);
    if (arrow) {
        // Has to be set before disappear, which reads it to decide on the MP.
        effect.isAttacked = true;
        disappear(effect);
    }
}

std::optional<conditionInfo> attackeffect_elfarcher::getConditionInfo(int skillId) {
    if (skillId != 1 || !hero_) return std::nullopt;
    conditionInfo info;
    info.slowPercent = hero_->trapSlowPercent();
    return info;
}

void attackeffect_elfarcher::disappear(EffectSprite& effect) {
    // Worked out before the base call, which may change what it reads. A hidden sprite or one
    // already being released pays nothing, so a repeated call does not pay twice.
    const bool pays = effect.sprite->isVisible() && effect.isAttacked && !effect.releaseTimer.isActive();
    if (pays) owner()->recoverMp(HeroEffectOwner::RECOVERMP);
    attackEffect::disappear(effect);
    runtime().app().tweens().cancel(effect.tween);
}

// Flights and blinks are held one by one through their handles; resume has to walk the same two
// lists, or a tween held here would stay frozen.
void attackeffect_elfarcher::pause() {
    attackEffect::pause();
    for (const auto& effect : sprites()) runtime().app().tweens().pause(effect->tween);
    for (auto& tween : tweens_) runtime().app().tweens().pause(tween);
}

void attackeffect_elfarcher::resume() {
    attackEffect::resume();
    for (const auto& effect : sprites()) runtime().app().tweens().resume(effect->tween);
    for (auto& tween : tweens_) runtime().app().tweens().resume(tween);
}

void attackeffect_elfarcher::removeAll() {
    if (overGroup_) overGroup_->removeSelf();
    attackEffect::removeAll();
}

}  // namespace ov

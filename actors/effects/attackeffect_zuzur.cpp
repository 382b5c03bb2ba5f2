/*
 * Shows a melee hero's slashes through the shared pool, adds two fading marks to one skill, and
 * plays the hyper as a timed scene with a coloured background and two moons. hyperEffect chooses
 * pictures and colours by level and then queues its stages through step, with times counted from
 * the call and not from the stage before. The stages share the marks, background and moons made in
 * initialize, which must come first. removeAll cancels what is still queued and takes the scene's
 * nodes away.
 */
#include "actors/effects/attackeffect_zuzur.h"

#include <algorithm>

#include "actors/effects/effecttables.h"
#include "core/scenery/spineloader.h"
#include "core/ui/uibase.h"

namespace ov {

namespace {

using namespace effecttables;

// Corners as x,y pairs. kWideSlash starts at y -140 instead of 0 and reaches x 370 instead of 230.
const std::vector<double> kSlash = {-100, 0, 230, 0, 230, 180, -100, 180};
const std::vector<double> kWideSlash = {-100, -140, 370, -140, 370, 200, -100, 200};

EffectTable zuzurTable() {
    EffectTable t;
    t.imageSheet = "images/character/zuzur_attackeffect.png";
    t.imageSheetAtlas = "imageAtlases.zuzur_attackeffect";
    t.flipX = true;
    t.sequence = {run("all", 1, 63, 400, true),
                  run("atk1", 18, 3, 200, false),
                  run("atk2", 21, 3, 200, false),
                  run("atk3", 24, 3, 200, false),
                  run("atk4", 27, 3, 260, false),
                  run("skill1", 1, 4, 400, false),
                  run("skill1_2", 5, 3, 250, false),
                  run("skill2", 33, 3, 500, false),
                  run("skill3", 8, 5, 500, false),
                  run("jumpatk", 30, 3, 360, false),
                  run("hyper", 36, 3, 400, false),
                  run("target", 47, 20, 2000, true),
                  frames("d", {39, 40, 41, 42}, 600, true)};
    add(t, {"atk1", "atk1", true, 40, 2, 2, kSlash, {0, -70}});
    add(t, {"atk2", "atk2", true, 40, 2, 2, kSlash, {0, -70}});
    add(t, {"atk3", "atk3", true, 40, 2, 2, {-100, -130, 230, -130, 230, 180, -100, 180}, {0, -70}});
    add(t, {"atk4", "atk4", true, 40, 2, 2, kWideSlash, {0, -70}});
    add(t, {"skill1", "skill1", true, 120, 2.5, 2.5, kWideSlash, {50, -70}});
    add(t, {"skill1_2", "skill1_2", true, 180, 2.5, 2.5, kWideSlash, {50, -70}});
    add(t, {"skill2", "skill2", true, 60, 2, 2, {-100, -140, 725, -140, 725, 180, -100, 180}, {0, -70}}).hueAngle =
        -135;
    add(t, {"skill3", "skill3", true, 100, 2, 2, {}, {0, 0}});
    add(t, {"jumpatk", "jumpatk", true, 70, 2, 2, {-100, 0, 220, 0, 220, 220, -100, 220}, {0, -70}});
    // The outline is centred on the effect, 500 to each side and 300 up and down, and physicsDelay
    // is set on the entry that add hands back.
    add(t, {"hyper", "hyper", false, 70, 2, 2, {-500, -300, 500, -300, 500, 300, -500, 300}, {430, -110}})
        .physicsDelay = 140;
    add(t, {"target", "target", true, 100, 1.4, 1.4, {}, {0, -70}});
    return t;
}

constexpr double kCentreX = 480, kCentreY = 320;

}  // namespace

attackeffect_zuzur::attackeffect_zuzur(GameContext& context) : attackEffect(context, zuzurTable()) {}

void attackeffect_zuzur::initialize(layerSetter* layers, EffectOwner& owner) {
    attackEffect::initialize(layers, owner);
    hero_ = dynamic_cast<HeroEffectOwner*>(&owner);
    // The two marks are extras held for the whole life of the pool and shown again each time,
    // unlike the pooled slashes. Their positions are fixed on the screen and do not follow the
    // owner.
    targetEff_ = &addExtra("target");
    targetEff_->sprite->setFilter(plat::FilterKind::Hue, 133);
    targetEff_->sprite->setScale(1.4, 1.4);
    targetEff_->sprite->setBlendMode(plat::BlendMode::Screen);
    targetEff_->sprite->setPosition(450, 352);
    d_obj_ = &addExtra("d");
    d_obj_->sprite->setScale(1.4, 1.4);
    d_obj_->sprite->setPosition(461, 227);

    hyperBg_ = std::make_shared<plat::Rect>(plat::Runtime::kContentWidth, plat::Runtime::kContentHeight);
    hyperBg_->setPosition(kCentreX, kCentreY);
    hyperBg_->setFillColor(plat::Color::rgb255(68, 3, 0));
    // Background and moons are built once and kept hidden, so a hyper only has to recolour, move
    // and reveal them.
    hyperBg_->setVisible(false);
    placeIn(hyperBg_, "blackout");
    moon1_ = wholeSheetSprite(sheet(), "eff_zuzur_moon01");
    moon2_ = wholeSheetSprite(sheet(), "eff_zuzur_moon02");
    for (auto& moon : {moon1_, moon2_}) {
        moon->setScale(2.7, 2.7);
        moon->setPosition(kCentreX, kCentreY);
        moon->setVisible(false);
        placeIn(moon, "blackout");
    }
}

// Changes alpha alone: a node faded to 0 still counts as visible until someone hides it.
void attackeffect_zuzur::fade(const std::shared_ptr<plat::DisplayObject>& target, double to, double ms) {
    plat::TweenParams p;
    p.values = {{plat::TweenProperty::Alpha, to}};
    p.time = ms;
    tweenOf(target, p);
}

void attackeffect_zuzur::showMark(EffectSprite& mark) {
    // Alpha goes to 0 before the sprite is made visible, otherwise it could show at its old
    // strength before the fade in. This also readies a mark that an earlier show faded out.
    mark.sprite->setAlpha(0);
    mark.sprite->setVisible(true);
    mark.sprite->play();
    fade(mark.sprite, 1, 300);
}

EffectSprite* attackeffect_zuzur::showAttackEffect(const std::string& aniName, int level) {
    EffectSprite* shown = attackEffect::showAttackEffect(aniName, level);
    if (aniName == "skill3") {
        showMark(*targetEff_);
        showMark(*d_obj_);
        // The marks take 300 ms to appear, stand for 200 ms, and from 500 ms fade out, gone at 800
        // ms.
        later("markTimer", 500, [this] {
            fade(targetEff_->sprite, 0, 300);
            fade(d_obj_->sprite, 0, 300);
        });
    }
    return shown;
}

void attackeffect_zuzur::step(double atMs, std::function<void()> fn) {
    std::weak_ptr<attackEffect> weak = weak_from_this();
    // The handle is kept so that removeAll can cancel the stage. The stages capture a bare this,
    // so the weak pointer is tested before fn may run.
    showTimers_.push_back(
        runtime_.app().performWithDelay(scope(), atMs, [weak, fn = std::move(fn)](const plat::TimerEvent&) {
            if (!weak.expired()) fn();
        }));
}

void attackeffect_zuzur::fadeColours(double from, double to, double ms) {
    const ColorFade colour{from, to, ms};
    // Without a hero the colour fade is skipped and the rest of the scene still plays.
    if (hero_) hero_->fadeWithEnemies(colour);
}

void attackeffect_zuzur::hyperEffect(int level) {
    // The cap lets the test for exactly 3 cover higher levels too: level 5 becomes 3 and gets the
    // red scene.
    level = std::min(level, 3);
    // Handles of finished stages are dropped so the list does not grow from one hyper to the next;
    // those still running stay cancellable.
    std::erase_if(showTimers_, [](const plat::TimerHandle& h) { return !h.isActive(); });
    const bool red = level == 3;
    // The pictures can be swapped at once, since the moons stay hidden until the stage at 1100 ms.
    setImage(*moon1_, red ? "eff_zuzur_redmoon01" : "eff_zuzur_moon01");
    setImage(*moon2_, red ? "eff_zuzur_redmoon02" : "eff_zuzur_moon02");
    hyperBg_->setFillColor(red ? plat::Color::rgb255(68, 3, 0) : plat::Color::rgb255(61, 29, 119));
    showBlackBg();
    showMark(*targetEff_);
    step(500, [this] { showMark(*d_obj_); });
    step(800, [this] { fade(targetEff_->sprite, 0, 300); });
    // The background is made transparent before it is revealed and is full at 1600 ms. The moons
    // fall from y -300 to 320 and arrive at 2100 ms.
    step(1100, [this] {
        hyperBg_->setAlpha(0);
        hyperBg_->setVisible(true);
        fade(hyperBg_, 1, 500);
        for (auto& moon : {moon1_, moon2_}) {
            moon->setPosition(kCentreX, -300);
            moon->setVisible(true);
            plat::TweenParams drop;
            drop.values = {{plat::TweenProperty::Y, kCentreY}};
            drop.time = 1000;
            tweenOf(moon, drop);
        }
    });
    // Starts just as the background is full; hero and enemies go from 255 to 0 by 2200 ms, and the
    // stage at 3200 ms brings them back.
    step(1600, [this] { fadeColours(255, 0, 600); });
    // Ends at 2100 ms, together with the fall of the moons.
    step(1800, [this] { fade(d_obj_->sprite, 0, 300); });
    step(2500, [this] {
        if (hero_) hero_->playPose("hyper");
    });
    step(kBlastMs, [this] {
        attackEffect::showAttackEffect("hyper");
        if (hero_) hero_->playSound("hyper");
    });
    step(3000, [this] {
        // The two goals lie opposite each other about the centre (480, 320): x 0 and 960 average
        // 480, y 162 and 478 average 320.
        for (auto [moon, x, y] : {std::tuple{moon1_, 0.0, 162.0}, std::tuple{moon2_, 960.0, 478.0}}) {
            plat::TweenParams away;
            away.values = {{plat::TweenProperty::X, x}, {plat::TweenProperty::Y, y}};
            away.time = 700;
            tweenOf(moon, away);
        }
    });
    // Background and colours take 500 ms and the moons left 200 ms earlier for 700 ms, so all of
    // them finish at 3700 ms.
    step(3200, [this] {
        fade(hyperBg_, 0, 500);
        fadeColours(0, 255, 500);
    });
    // The battle was resumed before the show began (after the cut-in); the
    // show leaves a pause the player made alone.
    step(kShowMs, [this] {
        // The fades leave nodes visible at alpha 0 and the moons at their goals, so they are
        // hidden here. hideBlackBg answers the showBlackBg made at the start.
        moon1_->setVisible(false);
        moon2_->setVisible(false);
        hyperBg_->setVisible(false);
        hideBlackBg();
    });
}

void attackeffect_zuzur::removeAll() {
    // Timers go first, so that no queued stage wakes and works on nodes already taken off the
    // screen.
    for (auto& timer : showTimers_) timer.cancel();
    showTimers_.clear();
    // The casts give the rectangle and the sprites one common type for the list. The pointers are
    // null if initialize never ran, hence the test.
    for (auto& node : {std::static_pointer_cast<plat::DisplayObject>(hyperBg_),
                       std::static_pointer_cast<plat::DisplayObject>(moon1_),
                       std::static_pointer_cast<plat::DisplayObject>(moon2_)}) {
        if (node) node->removeSelf();
    }
    attackEffect::removeAll();
}

}  // namespace ov

/*
 * Runs a pool of attack sprites, each passing through one show at a time: getEffect claims a
 * sprite, setEff dresses it, showEff schedules it, startShow makes it visible and gives it a body,
 * and sequenceEnded lingers before freeing it. The steps are joined by timers and the sprite's end
 * event. Each show carries a generation number, and cancelShow raises it so that callbacks of an
 * older show do nothing. Contacts come in by sprite, are matched to their EffectSprite and passed
 * to the owner. The pool must be held by a shared_ptr and initialized before it shows anything.
 */
#include "actors/effects/attackeffect.h"

#include "platform/app/error.h"
#include "platform/physics/physics_world.h"

namespace ov {

// The base is constructed before table_, so the sheet names are read before the table is moved
// from.
attackEffect::attackEffect(GameContext& context, EffectTable table)
    : playscenebase(context, PlaySceneSheets{table.imageSheet, table.imageSheetAtlas, std::nullopt, std::nullopt}),
      table_(std::move(table)) {}

attackEffect::~attackEffect() {
    for (auto& effect : sprites_) cancelShow(*effect);
}

void attackEffect::placeIn(const std::shared_ptr<plat::DisplayObject>& node, const std::string& layer) {
    if (layers_) {
        layers_->setObj(node, layer);
    } else if (node != display_obj()) {
        // Without layers the group itself also comes through here; the test above keeps it from
        // being inserted into itself.
        display_obj()->insert(node);
    }
}

EffectSprite& attackEffect::makeSprite(int tag, const std::string& sequence) {
    auto effect = std::make_unique<EffectSprite>();
    effect->tag = tag;
    effect->sprite = newSprite(table_.sequence);
    if (!sequence.empty()) effect->sprite->setSequence(sequence);
    effect->sprite->setVisible(false);
    effect->sprite->setOwner(weak_from_this());
    effect->sprite->props()["cType"] = "ATTACKEFFECT";
    effect->sprite->props()["tag"] = tag;
    // Read once a strike gives the sprite a body; set here, not with every body.
    effect->sprite->props()["collisionType"] = kCollisionType;
    // The raw pointer stays good while sprites_ grows, because the vector moves its unique_ptrs
    // and not the EffectSprite objects.
    EffectSprite* raw = effect.get();
    std::weak_ptr<attackEffect> weak = weak_from_this();
    effect->sprite->addSpriteListener(scope(), [this, weak, raw](const plat::SpriteEvent& event) {
        // An end event counts only between startShow and the first end or cancel, so one sequence
        // cannot start two lingers.
        if (weak.expired() || !raw->endArmed) return;
        if (event.phase == plat::SpritePhase::Ended) sequenceEnded(*raw);
    });
    sprites_.push_back(std::move(effect));
    return *sprites_.back();
}

void attackEffect::initialize(layerSetter* layers, EffectOwner& owner) {
    // Without a shared_ptr owner weak_from_this() is empty, and every timer and sprite callback
    // would take the pool for gone and do nothing.
    plat::check(!weak_from_this().expired(), "an effect pool must be owned by a shared_ptr before initialize");
    layers_ = layers;
    owner_ = &owner;
    // Pending timers hold raw pointers into sprites_, and the weak check passes while the pool
    // lives, so they must be cancelled before the sprites are destroyed.
    for (auto& effect : sprites_) cancelShow(*effect);
    sprites_.clear();
    playscenebase::initialize();
    placeIn(display_obj(), "pc_attackEffect");
    const plat::Point at = owner.effectOrigin();
    for (int tag = 1; tag <= kPoolSize; ++tag) makeSprite(tag, "").sprite->setPosition(at.x, at.y);
    blackBg_ = newBlackBg();
    blackBg_->setAlpha(kBackdropAlpha);
    blackBg_->setVisible(false);
    placeIn(blackBg_, "blackout");
}

// Tag 0 makes getEffect, cancelEffect and inUseCount pass the sprite over. Call it after
// initialize, which empties sprites_.
EffectSprite& attackEffect::addExtra(const std::string& sequence) { return makeSprite(0, sequence); }

plat::TimerHandle attackEffect::later(const std::string& name, double ms, plat::Callback fn, int iterations) {
    std::weak_ptr<attackEffect> weak = weak_from_this();
    auto handle = runtime().app().performWithDelay(
        scope(), ms,
        [weak, fn = std::move(fn)](const plat::TimerEvent&) {
            if (!weak.expired()) fn();
        },
        iterations);
    // A name holds one timer: scheduling under a name in use cancels the earlier one.
    timers[name].cancel();
    timers[name] = handle;
    return handle;
}

void attackEffect::pause() {
    playscenebase::pause();
    for (auto& effect : sprites_) {
        // These timers live in the sprites' own handles, so they are paused one by one here,
        // beside what the base pauses.
        for (auto* timer : {&effect->showTimer, &effect->bodyTimer, &effect->bodyOffTimer, &effect->lingerTimer,
                            &effect->releaseTimer, &effect->shotTimer}) {
            timer->pause();
        }
        effect->sprite->pause();
    }
}

void attackEffect::resume() {
    playscenebase::resume();
    for (auto& effect : sprites_) {
        for (auto* timer : {&effect->showTimer, &effect->bodyTimer, &effect->bodyOffTimer, &effect->lingerTimer,
                            &effect->releaseTimer, &effect->shotTimer}) {
            timer->resume();
        }
        effect->sprite->play();
    }
}

// Reaches only the sprites that exist now; makeSprite starts later ones as "ATTACKEFFECT", so call
// this after initialize and after extras are added.
void attackEffect::setCtype(const std::string& category) {
    auto* physics = runtime().physics();
    for (auto& effect : sprites_) {
        effect->sprite->props()["cType"] = category;
        if (physics) physics->refilter(*effect->sprite);
    }
}

void attackEffect::setFlip(bool flag) {
    // The mirrored scale is applied in setEff, so a show already dressed keeps its direction until
    // its sprite is dressed again.
    table_.flipX = flag;
    for (auto& [name, offset] : table_.adjust) offset.x = -offset.x;
}

// The sprite is marked as used at once, so a second call before the show begins gets another one
// while any is free.
EffectSprite& attackEffect::getEffect() {
    for (auto& effect : sprites_) {
        if (effect->tag != 0 && !effect->onUse) {
            effect->onUse = true;
            return *effect;
        }
    }
    // Exhausted: the first sprite's running show is overtaken.
    sprites_.front()->onUse = true;
    return *sprites_.front();
}

const EffectAnimation& attackEffect::entry(const std::string& aniName) const {
    auto it = table_.animation.find(aniName);
    if (it == table_.animation.end()) plat::raise(aniName + "is not exist on " + table_.imageSheet);
    return it->second;
}

void attackEffect::cancelShow(EffectSprite& effect) {
    // Cancels the timers and disowns their callbacks, but leaves the body, visibility, tween and
    // onUse as they are; callers settle those themselves.
    ++effect.generation;
    effect.endArmed = false;
    for (auto* timer : {&effect.showTimer, &effect.bodyTimer, &effect.bodyOffTimer, &effect.lingerTimer,
                        &effect.releaseTimer, &effect.shotTimer}) {
        timer->cancel();
    }
}

plat::TweenHandle attackEffect::tweenOf(const std::shared_ptr<plat::DisplayObject>& target, plat::TweenParams params) {
    // Finished tweens are dropped on each call, so the list does not grow with every show.
    std::erase_if(tweens_, [](const plat::TweenHandle& h) { return !h.isActive(); });
    tweens_.push_back(runtime().app().tweens().to(scope(), target, std::move(params)));
    return tweens_.back();
}

void attackEffect::setEff(EffectSprite& effect, const std::string& aniName) {
    // A snapshot: the blow keeps this record even if the owner moves on to another action before
    // it lands.
    effect.info = owner_->effectAttackInfo();
    const EffectAnimation& animation = entry(aniName);
    // A reused sprite forgets the show it had: its timers and end handler go.
    cancelShow(effect);
    removeBody(effect);
    effect.sprite->setBlendMode(animation.screenBlend ? plat::BlendMode::Screen : plat::BlendMode::Normal);
    effect.sprite->setAlpha(animation.alpha);
    effect.sprite->setSequence(animation.name);
    effect.ifNoCancel = animation.noCancel;
    // Left true from the last show, this would make startShow treat the new body as a late one and
    // take it off again.
    effect.effectRemoved = false;
    auto scale = table_.scale.find(aniName);
    if (scale == table_.scale.end()) plat::raise(aniName + " has no scale on " + table_.imageSheet);
    effect.sprite->setScale(table_.flipX ? -scale->second.first : scale->second.first, scale->second.second);
    if (animation.hueAngle) {
        effect.sprite->setFilter(plat::FilterKind::Hue, *animation.hueAngle);
    } else {
        // A reused sprite would otherwise keep the hue of its previous animation.
        effect.sprite->clearFilter();
    }
}

void attackEffect::giveBody(EffectSprite& effect, const std::vector<double>& polygon) {
    auto* physics = runtime().physics();
    // A sprite that already has a body keeps it with its old shape; setEff removes the old one
    // first so that the new polygon is used.
    if (!physics || physics->hasBody(*effect.sprite)) return;
    bodyDef_.type = plat::BodyType::Dynamic;
    bodyDef_.sensor = true;
    bodyDef_.polygon.assign(polygon.begin(), polygon.end());
    physics->addBody(effect.sprite, bodyDef_);
}

void attackEffect::removeBody(EffectSprite& effect) {
    if (auto* physics = runtime().physics()) physics->removeBody(*effect.sprite);
}

void attackEffect::showEff(EffectSprite& effect, const std::string& aniName, double x, double y, double delay) {
    effect.sprite->setPosition(x, y);
    effect.aniName = aniName;
    // Read after setEff has raised it; calling setEff after showEff would cancel this show.
    const unsigned generation = effect.generation;
    EffectSprite* raw = &effect;
    std::weak_ptr<attackEffect> weak = weak_from_this();
    effect.showTimer =
        runtime().app().performWithDelay(scope(), delay, [this, weak, raw, generation](const plat::TimerEvent&) {
            if (!weak.expired() && raw->generation == generation) startShow(*raw, generation);
        });
}

void attackEffect::startShow(EffectSprite& effect, unsigned generation) {
    const EffectAnimation& animation = entry(effect.aniName);
    effect.sprite->setVisible(true);
    effect.sprite->play();
    effect.endArmed = true;
    if (animation.noPhysics) return;
    EffectSprite* raw = &effect;
    std::weak_ptr<attackEffect> weak = weak_from_this();
    // The delay counts from the moment of showing: with delayBefore 100 and physicsDelay 50 the
    // body comes 150 ms after showAttackEffect.
    effect.bodyTimer = runtime().app().performWithDelay(
        scope(), animation.physicsDelay, [this, weak, raw, generation](const plat::TimerEvent&) {
            if (weak.expired() || raw->generation != generation) return;
            auto polygon = table_.physics.find(raw->aniName);
            // An animation without a polygon is still shown but never touches anything.
            if (polygon == table_.physics.end()) return;
            giveBody(*raw, polygon->second);
            if (!raw->effectRemoved) return;
            // The sequence ended before the body came: it stays for the linger only.
            raw->bodyOffTimer = runtime().app().performWithDelay(
                scope(), entry(raw->aniName).frame.value_or(0), [this, weak, raw, generation](const plat::TimerEvent&) {
                    if (!weak.expired() && raw->generation == generation) removeBody(*raw);
                });
        });
}

void attackEffect::sequenceEnded(EffectSprite& effect) {
    effect.endArmed = false;
    removeBody(effect);
    effect.effectRemoved = true;
    const EffectAnimation& animation = entry(effect.aniName);
    // A linger of 0 is allowed; only an absent one raises.
    if (!animation.frame) plat::raise(effect.aniName + " has no linger time on " + table_.imageSheet);
    EffectSprite* raw = &effect;
    const unsigned generation = effect.generation;
    std::weak_ptr<attackEffect> weak = weak_from_this();
    effect.lingerTimer = runtime().app().performWithDelay(scope(), *animation.frame,
                                                          [this, weak, raw, generation](const plat::TimerEvent&) {
                                                              if (weak.expired() || raw->generation != generation)
                                                                  return;
                                                              // Copied because the owner may start a new show from
                                                              // effectEnded, which can reuse this sprite and
                                                              // overwrite aniName. For the same reason the sprite
                                                              // is freed before the call.
                                                              const std::string name = raw->aniName;
                                                              raw->sprite->setVisible(false);
                                                              raw->sprite->pause();
                                                              raw->onUse = false;
                                                              owner_->effectEnded(name);
                                                          });
}

EffectSprite* attackEffect::showAttackEffect(const std::string& aniName, int) {
    EffectSprite& effect = getEffect();
    setEff(effect, aniName);
    auto offset = table_.adjust.find(aniName);
    if (offset == table_.adjust.end()) plat::raise(aniName + " has no offset on " + table_.imageSheet);
    const plat::Point at = owner_->effectOrigin();
    // An owner at (300, 400) with the offset (50, -20) gets the sprite at (350, 380). The place is
    // fixed now, so the sprite does not follow an owner who moves during the delay.
    showEff(effect, aniName, at.x + offset->second.x, at.y + offset->second.y, entry(aniName).delayBefore);
    return &effect;
}

void attackEffect::showBlackBg() { blackBg_->setVisible(true); }

void attackEffect::hideBlackBg() { blackBg_->setVisible(false); }

void attackEffect::strikeAccepted(const combatResult& result, EffectSprite&) { owner_->attacked(result); }

void attackEffect::release(EffectSprite& effect) {
    effect.sprite->pause();
    effect.sprite->setVisible(false);
    removeBody(effect);
    effect.onUse = false;
}

void attackEffect::disappear(EffectSprite& effect) {
    cancelShow(effect);
    EffectSprite* raw = &effect;
    // Taken after cancelShow, so it is the new number. Until the timer fires the sprite keeps its
    // body and counts as in use; if setEff dresses it again first, the release is dropped.
    const unsigned generation = effect.generation;
    std::weak_ptr<attackEffect> weak = weak_from_this();
    effect.releaseTimer =
        runtime().app().performWithDelay(scope(), 1, [this, weak, raw, generation](const plat::TimerEvent&) {
            if (!weak.expired() && raw->generation == generation) release(*raw);
        });
}

void attackEffect::cancelEffect() {
    for (auto& effect : sprites_) {
        // Shows marked noCancel run on to their normal end and still report effectEnded.
        if (effect->tag != 0 && effect->onUse && !effect->ifNoCancel) disappear(*effect);
    }
}

int attackEffect::inUseCount() const {
    int n = 0;
    for (const auto& effect : sprites_) n += effect->tag != 0 && effect->onUse;
    return n;
}

EffectSprite* attackEffect::find(const plat::DisplayObject& sprite) {
    for (auto& effect : sprites_) {
        if (effect->sprite.get() == &sprite) return effect.get();
    }
    return nullptr;
}

attackInfo attackEffect::getAttackInfo(const plat::DisplayObject& sprite) {
    EffectSprite* effect = find(sprite);
    // A node that is not one of the pool's sprites yields an empty record, not an error.
    return effect ? effect->info : attackInfo{};
}

std::optional<conditionInfo> attackEffect::getConditionInfo(int) { return std::nullopt; }

attackInfo attackEffect::getAttackInfo(const AttackKey& key) {
    return key.body ? getAttackInfo(*key.body) : attackInfo{};
}

enemyInfo attackEffect::getInfo() {
    // An owner need not be an EnemyInfoSource; one that is not gives a default enemyInfo.
    auto* source = dynamic_cast<EnemyInfoSource*>(owner_);
    return source ? source->getInfo() : enemyInfo{};
}

void attackEffect::attacked(const combatResult& result, const plat::DisplayObject& sprite) {
    // Goes through the virtual strikeAccepted, so a subclass can react to the one sprite that
    // struck.
    if (EffectSprite* effect = find(sprite)) strikeAccepted(result, *effect);
}

void attackEffect::removeAll() {
    for (auto& effect : sprites_) {
        cancelShow(*effect);
        removeBody(*effect);
        // cancelShow leaves the sprite's own tween alone, so it is cancelled here.
        runtime().app().tweens().cancel(effect->tween);
    }
    for (auto& tween : tweens_) runtime().app().tweens().cancel(tween);
    tweens_.clear();
    // With layers the backdrop sits in "blackout", outside the pool's group, so it is removed by
    // itself; it is null if initialize never ran.
    if (blackBg_) blackBg_->removeSelf();
    playscenebase::removeAll();
}

}  // namespace ov

/*
 * Turns the damage of a hit into pooled digit sprites and flies them over the owner with a chain
 * of tweens. The glyph frames are looked up and the hidden slots built in initialize, so it has to
 * come before on. There a slot is claimed, its text and dark tone are set, and transitText starts
 * the pop-up, whose completion brightens the digits and starts the fall. The end of the fall calls
 * off, which frees the slot.
 */
#include "battle/contract/damagetext.h"

#include <cstdio>

#include "core/ui/uibase.h"
#include "platform/app/error.h"

namespace ov {

namespace {

constexpr const char* kSheet = "images/etcs/hitText.png";
constexpr const char* kDescriptor = "imageAtlases.hitText";

}  // namespace

damagetext::damagetext(plat::App& app, plat::Random& random) : app_(app), random_(random) {}

damagetext::~damagetext() = default;

void damagetext::initialize(layerSetter& layers, const SpineLoader& ownerImage) {
    sheet_ = loadSheet(ownerImage.context(), kDescriptor, kSheet);
    auto frame = [this](const std::string& name) {
        const int index = sheet_->frameIndex(name);
        // Index 0 means the name was not found, so a sheet lacking a glyph fails here and not at
        // the first hit.
        plat::check(index != 0, name + " is not exist!");
        return index;
    };
    // Indexed [critical][tone] with the dark tone first: a critical 7 in the bright tone is
    // num_shot_cri_7.
    const char* prefixes[2][2] = {{"num_shotd_", "num_shot_"}, {"num_shotd_cri_", "num_shot_cri_"}};
    for (int c = 0; c < 2; ++c) {
        for (int t = 0; t < 2; ++t) {
            for (int d = 0; d < 10; ++d) digits_[c][t][d] = frame(prefixes[c][t] + std::to_string(d));
        }
    }
    for (int d = 0; d < 10; ++d) heroDigits_[d] = frame("num_atkminus_" + std::to_string(d));
    minus_ = frame("num_atkminus_m");

    plat::SpriteSequence all;
    all.name = "all";
    // The sequence spans the whole sheet from frame 1, so an index from frameIndex can go straight
    // to setFrame.
    all.start = 1;
    all.count = sheet_->frameCount();
    group_ = std::make_shared<plat::Group>();
    for (auto& s : slots_) {
        s.group = std::make_shared<plat::Group>();
        s.group->setVisible(false);
        for (int i = 0; i < kGlyphs; ++i) {
            s.glyphs[i] = std::make_shared<plat::Sprite>(sheet_, std::vector<plat::SpriteSequence>{all});
            s.glyphs[i]->setPosition(kAdvance * i, 0);
            s.group->insert(s.glyphs[i]);
        }
        group_->insert(s.group);
    }
    layers.setObj(group_, "enemy_hitEffect");
    // Kept as a bare pointer and read again by on, so the image must outlive the use of this
    // object.
    owner_ = &ownerImage;
    ownerIsHero_ = ownerImage.body().cType() == "PC";  // the hero's body category
}

int damagetext::getAvailableObj() {
    for (int i = 0; i < kSlots; ++i) {
        if (!slots_[i].onUse) return i;
    }
    return 0;  // all in flight: the first slot shows the new number too
}

// c must be a digit or the minus sign, as setText writes them. A hero's digits have one look:
// neither the tone nor a critical hit changes them.
int damagetext::frameOf(char c, bool critical, tone t) const {
    if (c == '-') return minus_;
    const int digit = c - '0';
    return ownerIsHero_ ? heroDigits_[digit] : digits_[critical ? 1 : 0][t][digit];
}

void damagetext::setText(slot& s, int damage, bool hero) {
    char buffer[16];
    const int written = std::snprintf(buffer, sizeof buffer, hero ? "-%d" : "%d", damage);
    // snprintf returns the full text length; the cap keeps it within the 8 glyphs. A hero's 120
    // gives "-120", so four glyphs show and four hide.
    s.length = std::min(written, kGlyphs);
    for (int i = 0; i < s.length; ++i) s.text[i] = buffer[i];
    for (int i = 0; i < kGlyphs; ++i) s.glyphs[i]->setVisible(i < s.length);
}

// Reads the slot's text, length and critical flag, so these must be set for the new number first.
void damagetext::setTone(slot& s, tone t) {
    for (int i = 0; i < s.length; ++i) s.glyphs[i]->setFrame(frameOf(s.text[i], s.critical, t));
}

std::string damagetext::frameName(int slotIndex, int glyph) const {
    const auto& sprite = *slots_[slotIndex].glyphs[glyph];
    return sheet_->frame(sprite.sheetFrame()).name;
}

void damagetext::on(const combatResult& result) {
    const auto owner = owner_->getObj();
    const double x = owner->x(), y = owner->y() - kStartOffset;
    // Undoes allOff, which hides the group as a whole and leaves the slots as they are.
    group_->setVisible(true);
    const int index = getAvailableObj();
    slot& s = slots_[index];
    s.onUse = true;
    s.critical = result.ifCritical;
    s.group->setVisible(true);
    setText(s, result.damage, ownerIsHero_);
    setTone(s, dark);
    s.group->setScale(0.7, 0.35);
    s.group->setPosition(x, y);
    s.group->setAlpha(0);
    transitText(index, result.ifCritical, ownerIsHero_);
}

void damagetext::transitText(int index, bool critical, bool hero) {
    // d scales and mirrors the sideways travel, k the rise and the size. An ordinary hit on a hero
    // moves 30 * -0.2 = -6 sideways, rises 60 * 0.6 = 36 and pops to 0.7 * 0.6 = 0.42.
    const double d = hero ? -0.2 : 1, k = hero ? 0.6 : 1;
    slot& s = slots_[index];
    const double x = s.group->x(), y = s.group->y();
    const double pop = (critical ? kCriticalPop : kPop) * k;
    plat::TweenParams popUp;
    popUp.time = 150;
    popUp.values = {{plat::TweenProperty::Alpha, 1},
                    {plat::TweenProperty::X, x + 30 * d},
                    {plat::TweenProperty::Y, y - (critical ? kCriticalRise : kRise) * k},
                    {plat::TweenProperty::XScale, pop},
                    {plat::TweenProperty::YScale, pop}};
    auto alive = alive_.watch();
    popUp.onComplete = [this, alive, index, critical, d, k] {
        if (!alive) return;
        slot& popped = slots_[index];
        setTone(popped, bright);
        const double delay = critical ? kCriticalHoldMs : 0;
        // Read after the pop-up has ended, so drift and fall go on from where it left the number.
        const double px = popped.group->x(), py = popped.group->y();
        plat::TweenParams grow;
        grow.time = 100;
        grow.delay = delay;
        grow.easing = plat::Easing::OutQuad;
        grow.tag = kTag;
        grow.values = {{plat::TweenProperty::XScale, 1.12 * k}, {plat::TweenProperty::YScale, 1.12 * k}};
        app_.tweens().to(alive_, popped.group, std::move(grow));
        plat::TweenParams drift;
        drift.time = 300;
        drift.delay = delay;
        drift.easing = plat::Easing::OutQuad;
        drift.tag = kTag;
        drift.values = {{plat::TweenProperty::X, px + (40 + random_.range(1, 20)) * d}};
        app_.tweens().to(alive_, popped.group, std::move(drift));
        plat::TweenParams fall;
        fall.time = 300;
        fall.delay = delay;
        fall.easing = plat::Easing::InQuad;
        fall.tag = kTag;
        // An ordinary enemy number starts 100 above the owner and rises 60, so falling 180 ends 20
        // below the owner's y at the time of the hit; a critical one ends 50 above it.
        fall.values = {{plat::TweenProperty::Y, py + 180}};
        // Fall and drift take the same time, so the slot is freed when the motion is over: 450 ms
        // after the hit, or 650 ms for a critical one.
        fall.onComplete = [this, alive, index] {
            if (alive) off(index);
        };
        app_.tweens().to(alive_, popped.group, std::move(fall));
    };
    app_.tweens().to(alive_, s.group, std::move(popUp));
}

void damagetext::off(int index) {
    slots_[index].group->setVisible(false);
    slots_[index].onUse = false;
}

void damagetext::allOff() {
    if (group_) group_->setVisible(false);
}

void damagetext::pause() { app_.tweens().pauseTag(kTag); }

void damagetext::resume() { app_.tweens().resumeTag(kTag); }

void damagetext::removeAll() {
    // Renewed first, so that a tween callback still pending finds alive false and does not touch
    // the cleared slots.
    alive_.renew();
    if (group_) group_->removeSelf();
    group_.reset();
    for (auto& s : slots_) s = slot{};
}

}  // namespace ov

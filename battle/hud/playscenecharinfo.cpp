/*
 * Keeps the battle status panel in step with one hero. setInit binds the hero and fills the texts
 * from its maximum values, then addListener subscribes to its amounts; a changed amount is stored
 * by onAmount and redrawn through refresh. Conditions are not pushed: refreshConditions reads them
 * from the hero when it is called. listening_ and listenedHero_ together decide whether an event
 * still counts.
 */
#include "battle/hud/playscenecharinfo.h"

#include "actors/base/condition.h"
#include "actors/heroes/playercharacter.h"
#include "platform/app/error.h"

namespace ov {

namespace {

// Indexed by condition kind; entry 0 is unused because kinds start at 1. A null entry is a kind
// that shows no icon.
constexpr const char* kIconFrames[playscenecharinfo::kConditionKinds + 1] = {
    nullptr,
    "debufficon_weakenphysicaldefense",
    "debufficon_slowmovespeed",
    "bufficon_damageincreaseonskill3",
    "bufficon_Invincible",
    "bufficon_damageincrease",
    "bufficon_criticalrateIncrease",
    "bufficon_criticaldamageincrease",
    nullptr,  // stun
    nullptr,  // the mark for skill 11
    "bufficon_berserk",
};

// A value of 50 out of 200 gives a quarter of full. A maximum of 0 or less counts as an empty
// gauge, which avoids dividing by zero.
double gaugeScale(double full, double value, double max) {
    const double ratio = max > 0 ? value / max : 0;
    // A gauge never takes a zero scale.
    return ratio == 0 ? playscenecharinfo::kSmallestScale : full * ratio;
}

}  // namespace

const char* playscenecharinfo::iconFrame(int kind) {
    return kind >= 1 && kind <= kConditionKinds ? kIconFrames[kind] : nullptr;
}

playscenecharinfo::playscenecharinfo(GameContext& context, HudGateway& gateway)
    : charInfo(context, gateway, {}, SheetFields{"images/ui/ingame/ingame.png", "imageAtlases.ingame", false}) {}

void playscenecharinfo::initialize() {
    charInfo::initialize();
    removeSettingFunc();
    for (int kind = 1; kind <= kConditionKinds; ++kind) {
        const char* frame = kIconFrames[kind];
        // Index 0 marks a kind without an icon, which refreshConditions skips; a kind that names a
        // frame the sheet lacks fails the check below.
        iconFrames_[kind] = frame ? sheet()->frameIndex(frame) : 0;
        plat::check(!frame || iconFrames_[kind] != 0, std::string(frame ? frame : "") + " is not exits!");
    }
}

void playscenecharinfo::setInit(PlayerCharacter& hero) {
    UIBase::display_obj()->setY(0);
    // Events of the hero bound before are ignored from here on; addListener must run again to
    // follow the new one.
    if (listenedHero_ != &hero) listening_ = false;
    pc_ = &hero;
    maxHp_ = hp_ = hero.stats().maxHp;
    maxMp_ = mp_ = hero.stats().maxMp;
    level_->setText(std::to_string(hero.hudFeed().level()));
    hpText_->setText(plat::numberToText(maxHp_) + "/" + plat::numberToText(maxHp_));
    mpText_->setText(plat::numberToText(maxMp_) + "/" + plat::numberToText(maxMp_));
    refreshExp();
    showAccLevel(std::to_string(hero.hudFeed().acc_level()));
    currentConditions_.fill(false);
}

void playscenecharinfo::addListener() {
    if (!pc_) return;
    if (listenedHero_ != pc_) {
        // The hero keeps its listeners for its life; removeListener silences them.
        listenedHero_ = pc_;
        auto listener = [watcher = alive_.watch(), this, hero = pc_](const PlayerCharacter::HudEvent& event) {
            if (watcher && listening_ && listenedHero_ == hero) onAmount(event.name, event.amount);
        };
        pc_->hudFeed().addListener("hp", listener);
        pc_->hudFeed().addListener("mp", listener);
    }
    listening_ = true;
}

void playscenecharinfo::removeListener() { listening_ = false; }

void playscenecharinfo::onAmount(std::string_view name, double value) {
    double& field = name == "hp" ? hp_ : mp_;
    // A report of the same amount changes nothing on screen.
    if (value == field) return;
    field = value;
    refresh();
}

void playscenecharinfo::refresh() {
    hpText_->setText(plat::numberToText(hp_) + "/" + plat::numberToText(maxHp_));
    mpText_->setText(plat::numberToText(mp_) + "/" + plat::numberToText(maxMp_));
    hpGauge_->setXScale(gaugeScale(kHpGaugeFull, hp_, maxHp_));
    mpGauge_->setXScale(gaugeScale(kMpGaugeFull, mp_, maxMp_));
}

void playscenecharinfo::refreshExp() { charInfo::refreshExp(); }

// Several skills may carry the same kind, and the flags merge them into one icon. Slots fill from
// the lowest kind up: with 5, 8 and 2 in effect, slot 0 shows 2, slot 1 shows 5, and 8 shows
// nothing. Once the slots are full, higher kinds are left out.
void playscenecharinfo::refreshConditions() {
    if (!pc_) return;
    currentConditions_.fill(false);
    for (const auto& [skill, kinds] : pc_->getConditions().getConditions()) {
        for (const auto& [kind, slot] : kinds) {
            if (kind >= 1 && kind <= kConditionKinds && slot.inEffect.value_or(false)) currentConditions_[kind] = true;
        }
    }
    for (int k = 0; k < kConditionSlots; ++k) {
        conditionIcons_[k]->setVisible(false);
        slotInUse_[k] = false;
        shownKinds_[k] = 0;
    }
    int next = 0;
    for (int kind = 1; kind <= kConditionKinds && next < kConditionSlots; ++kind) {
        // Kinds without an icon (stun, the skill-11 mark) take no slot.
        if (!currentConditions_[kind] || iconFrames_[kind] == 0) continue;
        conditionIcons_[next]->setFrame(iconFrames_[kind]);
        conditionIcons_[next]->setVisible(true);
        slotInUse_[next] = true;
        shownKinds_[next] = kind;
        ++next;
    }
}

// Listening ends before the texts and gauges go, so that a late hp or mp event does not touch
// them.
void playscenecharinfo::removeAll() {
    listening_ = false;
    pc_ = nullptr;
    charInfo::removeAll();
}

}  // namespace ov

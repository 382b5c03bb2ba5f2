/*
 * Changes a hero's HP, MP and hyper points and announces the result. HP and MP live in the hero,
 * while the hyper gauge lives here. Amounts are stored before they are reported, and report tells
 * the added listeners first and the display group second.
 */
#include "actors/heroes/herohudfeed.h"

#include <algorithm>
#include <cmath>

#include "actors/heroes/playercharacter.h"

namespace ov {

void HeroHudFeed::addListener(std::string eventName, HudListener listener) {
    listeners_.add([eventName = std::move(eventName), listener = std::move(listener)](const HudEvent& event) {
        if (event.name == eventName) listener(event);
    });
}

void HeroHudFeed::report(const char* eventName, double amount) {
    listeners_.dispatch(HudEvent{eventName, amount});
    // The record is built only for a listener on the group.
    const auto& group = hero_.display_obj();
    if (group->hasEventListeners(eventName)) {
        group->dispatchEvent(eventName, plat::Json{{"name", eventName}, {"amount", amount}});
    }
}

void HeroHudFeed::increaseHp(double amount) {
    hero_.setHp(std::floor(std::min(hero_.stats().maxHp, hero_.hp() + amount) + 0.5));
    report("hp", hero_.hp());
}

void HeroHudFeed::decreaseHp(double amount) {
    hero_.setHp(std::max(hero_.hp() - amount, 0.0));
    report("hp", hero_.hp());
    // Comes after the report, so listeners get the 0 before the hero dies.
    if (hero_.hp() <= 0) hero_.die();
}

void HeroHudFeed::setHp(std::optional<double> value) {
    hero_.setHp(value.value_or(hero_.stats().maxHp));
    report("hp", hero_.hp());
}

void HeroHudFeed::increaseMp(double amount) {
    hero_.setMp(std::min(hero_.stats().maxMp, hero_.mp() + amount));
    report("mp", hero_.mp());
}

bool HeroHudFeed::decreaseMp(double amount) {
    if (hero_.mp() < amount) return false;
    hero_.setMp(hero_.mp() - amount);
    report("mp", hero_.mp());
    return true;
}

void HeroHudFeed::setMp(std::optional<double> value) {
    hero_.setMp(value.value_or(hero_.stats().maxMp));
    report("mp", hero_.mp());
}

void HeroHudFeed::increaseHyperPoint(double amount) {
    // The bonus is a percentage: 25 turns a gain of 10 into 12.5.
    if (chargeBonus_) amount *= 1 + *chargeBonus_ / 100;
    hyperPoint_ = std::min(maxHyperPoint(), hyperPoint_ + amount);
    report("hyperPoint", hyperPoint_);
}

void HeroHudFeed::setHyperPoint(std::optional<double> value) {
    hyperPoint_ = value.value_or(maxHyperPoint());
    report("hyperPoint", hyperPoint_);
}

int HeroHudFeed::hyperLevelNow() const {
    // With a charge of 30, 75 points give floor(2.5) = 2.
    return std::min(static_cast<int>(std::floor(hyperPoint_ / hyperFullCharge_)), 3);
}

void HeroHudFeed::payHyper(int level) {
    // Level 2 costs one charge, like level 1: from 75 points with a charge of 30 it leaves 45.
    hyperPoint_ -= level == 3 ? 3 * hyperFullCharge_ : hyperFullCharge_;
    report("hyperPoint", hyperPoint_);
}

void HeroHudFeed::resetGauge(double fullCharge) {
    // Must not be 0, since hyperLevelNow divides by it.
    hyperFullCharge_ = fullCharge;
    hyperPoint_ = 0;
}

}  // namespace ov

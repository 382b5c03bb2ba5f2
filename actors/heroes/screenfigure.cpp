/*
 * Moves and poses a hero's image outside battle. A pose key is looked up in the table of the
 * present status, and the hero plays the pose name found there; the key is remembered, so
 * repeating it does not restart the animation. Movement goes two ways: left and right shift the
 * image at once, while moveTo starts tweens whose handles are kept until stopWalk cancels them.
 * The hero is held by reference and must outlive the figure.
 */
#include "actors/heroes/screenfigure.h"

#include "actors/heroes/playercharacter.h"

namespace ov {

namespace {

const std::map<std::string, std::map<std::string, std::string>>& statusTables() {
    static const std::map<std::string, std::map<std::string, std::string>> tables = {
        {"normal",
         {{"standLeft", "stdLeft"},
          {"standRight", "stdRight"},
          {"runLeft", "runLeft"},
          {"runRight", "runRight"},
          {"azit_deactivate", "azit_deactivate"},
          {"azit_deactivate_diary", "azit_deactivate_diary"},
          {"azit_unselect", "azit_unselect"},
          {"azit_select", "azit_select"}}},
        {"hurt",
         {{"standLeft", "hurt_stdLeft"},
          {"standRight", "hurt_stdRight"},
          {"runLeft", "hurt_runLeft"},
          {"runRight", "hurt_runRight"},
          {"azit_deactivate", "azit_deactivate"},
          {"azit_unselect", "azit_unselect"},
          {"azit_select", "azit_select"}}},
    };
    return tables;
}

}  // namespace

// Turns a foot line into the centre the hero is placed by: with height 100 and footY 500 the
// centre lands at 450.
void ScreenFigure::setPosFoot(double x, double footY) {
    hero_.ground_ = footY;
    hero_.setGround(footY);
    hero_.setPos(x, footY - hero_.height_ / 2);
}

double ScreenFigure::height() const { return hero_.height_; }

plat::Point ScreenFigure::getPos() const { return hero_.image()->getPosition(); }

void ScreenFigure::tween(const std::shared_ptr<plat::DisplayObject>& target, plat::TweenParams params) {
    // Finished handles go first, so a long run of walks does not pile up dead entries.
    std::erase_if(tweens_, [](const plat::TweenHandle& h) { return !h.isActive(); });
    params.tag = kTweenTag;
    tweens_.push_back(hero_.heroServices().runtime.app().tweens().to(hero_.scope(), target, std::move(params)));
}

void ScreenFigure::stopWalk() {
    for (auto& handle : tweens_) hero_.heroServices().runtime.app().tweens().cancel(handle);
    tweens_.clear();
}

void ScreenFigure::reset() {
    currentStatusActionT_ = "normal";
    walkSpeed_ = kWalkSpeed;
}

void ScreenFigure::moveTo(std::optional<double> x, std::optional<double> y, double durationMs) {
    // A new walk replaces the one under way (two tweens on one figure would fight).
    stopWalk();
    const plat::Point at = hero_.image()->getPosition();
    // A coordinate left out stays where it is, so a call with x alone walks level; an unchanged x
    // counts as rightward.
    const double toX = x.value_or(at.x), toY = y.value_or(at.y);
    hero_.playPose(at.x <= toX ? "runRight" : "runLeft");
    plat::TweenParams walkTo;
    walkTo.values = {{plat::TweenProperty::X, toX}, {plat::TweenProperty::Y, toY}};
    walkTo.time = durationMs;
    tween(hero_.image()->getObj(), walkTo);
    plat::TweenParams shadowTo;
    shadowTo.values = {{plat::TweenProperty::X, toX}};
    shadowTo.time = durationMs;
    // The shadow gets no Y target, so it keeps its own level while the figure climbs or sinks.
    tween(hero_.nodes_.shadow, shadowTo);
}

void ScreenFigure::runVillageActions(const std::string& key) {
    if (key == figureAction_) return;
    // The lookup by at() finds its table because setStatus and reset store just names that the
    // tables hold.
    const auto& table = statusTables().at(currentStatusActionT_);
    auto entry = table.find(key);
    // A key or pose the tables lack keeps the present pose.
    if (entry == table.end() || !hero_.pose(entry->second)) return;
    hero_.setState(HeroState::none);
    // The key is recorded after the checks, so a refused key does not block a later try.
    figureAction_ = key;
    hero_.playPose(entry->second);
}

void ScreenFigure::walk(const std::string& direction) {
    runVillageActions(direction == "left" ? "runLeft" : "runRight");
}

void ScreenFigure::stand(const std::string& direction) {
    runVillageActions(direction == "left" ? "standLeft" : "standRight");
}

void ScreenFigure::left(double distance) {
    runVillageActions("runLeft");
    hero_.image()->translate(-distance, 0);
}

void ScreenFigure::right(double distance) {
    runVillageActions("runRight");
    hero_.image()->translate(distance, 0);
}

void ScreenFigure::move(const std::string& direction, double distance) {
    if (direction == "left") {
        left(distance);
    } else {
        right(distance);
    }
}

void ScreenFigure::setStatus(const std::string& status, double speed) {
    // An unknown status is ignored, but the speed is still taken. The pose on show is not touched
    // here.
    if (statusTables().count(status)) currentStatusActionT_ = status;
    walkSpeed_ = speed;
}

void ScreenFigure::setGrayScale(bool on) { hero_.image()->setGrayScale(on); }

void ScreenFigure::hideShadow() { hero_.nodes_.shadow->setVisible(false); }

}  // namespace ov

#pragma once
// ScreenFigure: a hero outside battle, a walking, posing figure on the
// village, hideout, title and story screens. It poses from the status
// tables ("normal" or "hurt": a walking key names the hero's pose), stands
// on a foot line and walks with tweens of its own, which stop cancels.

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/display/geometry.h"
#include "platform/display/node.h"
#include "platform/app/tween.h"

namespace ov {

class PlayerCharacter;

class ScreenFigure {
public:
    static constexpr double kWalkSpeed = 10;
    static constexpr const char* kTweenTag = "pc";

    explicit ScreenFigure(PlayerCharacter& hero) : hero_(hero) {}

    // The foot line; the centre goes height / 2 above it.
    void setPosFoot(double x, double footY);
    // The image's height.
    double height() const;
    plat::Point getPos() const;
    // A tweened walk, replacing one under way; the caller stands the figure when it ends.
    void moveTo(std::optional<double> x, std::optional<double> y, double durationMs);
    // Poses by a status-table key; a key or pose the tables lack keeps the pose on show.
    void runVillageActions(const std::string& key);
    void standLeft() { runVillageActions("standLeft"); }
    void standRight() { runVillageActions("standRight"); }
    void walkLeft() { runVillageActions("runLeft"); }
    void walkRight() { runVillageActions("runRight"); }
    void walk(const std::string& direction);
    void stand(const std::string& direction);
    // A step with the run pose.
    void left(double distance);
    void right(double distance);
    void move(const std::string& direction, double distance);
    // The pose table ("normal" or "hurt"; another name keeps the table) and the walking speed.
    void setStatus(const std::string& status, double walkSpeed);
    double getWalkSpeed() const { return walkSpeed_; }
    // Not owned or locked (hideout).
    void setGrayScale(bool on);
    void hideShadow();

    // The status-table key the figure poses with; empty in battle.
    const std::string& figureAction() const { return figureAction_; }
    // The pose table the figure walks with.
    const std::string& currentStatusActionT() const { return currentStatusActionT_; }

    // The hero's side: a battle state ends the pose; a rebuild starts afresh; stop ends the walk.
    void forgetPose() { figureAction_.clear(); }
    void reset();
    void stopWalk();

private:
    void tween(const std::shared_ptr<plat::DisplayObject>& target, plat::TweenParams params);

    PlayerCharacter& hero_;
    std::string currentStatusActionT_ = "normal";
    double walkSpeed_ = kWalkSpeed;
    std::string figureAction_;
    std::vector<plat::TweenHandle> tweens_;
};

}  // namespace ov

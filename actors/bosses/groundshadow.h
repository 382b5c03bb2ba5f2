#pragma once
// GroundShadow: the ground shadow of a boss that does not walk (the walking
// enemy keeps its own): frame "shadow" of the actor's sheet in layer "shadow",
// offset and scaled by the skin's shadow entry times the record's scale. It
// is placed under the image by hand and slides with tweens of its own.

#include <memory>
#include <string>

#include "actors/enemies/enemycharacter.h"
#include "platform/app/owner_scope.h"
#include "platform/app/tween.h"

namespace ov {

class GroundShadow {
public:
    void build(EnemyCharacter& owner);
    // Under an image at x, on the ground line.
    void placeUnder(double x, double groundLine);
    // Slides under an image that moves to x.
    plat::TweenHandle slideUnder(plat::TweenService& tweens, double x, double ms, const std::string& tag);
    void setVisible(bool on);

    const std::shared_ptr<plat::Sprite>& sprite() const { return sprite_; }
    plat::Point adj() const { return adj_; }

private:
    std::shared_ptr<plat::Sprite> sprite_;
    plat::Point adj_{0, 0};
    plat::OwnerScope scope_;
};

}  // namespace ov

/*
 * Builds a shadow sprite for a boss, places it and slides it by tween; build() must run first,
 * since it creates the sprite the other methods use.
 */
#include "actors/bosses/groundshadow.h"

namespace ov {

void GroundShadow::build(EnemyCharacter& owner) {
    const double scale = owner.profile().recordScale;
    const enemySkin& skin = *owner.skin();
    adj_ = {skin.shadowAdj.x * scale, skin.shadowAdj.y * scale};
    sprite_ = owner.newImage("shadow");
    sprite_->setScale(skin.shadowScale.x * scale, skin.shadowScale.y * scale);
    if (owner.layers()) owner.layers()->setObj(sprite_, "shadow");
}

void GroundShadow::placeUnder(double x, double groundLine) { sprite_->setPosition(x + adj_.x, groundLine + adj_.y); }

plat::TweenHandle GroundShadow::slideUnder(plat::TweenService& tweens, double x, double ms, const std::string& tag) {
    plat::TweenParams params;
    // The same offset as in placeUnder() is added: with adj_.x at 10, a slide to 850 ends at 860.
    // Only x is tweened, so y stays as placed.
    params.values[plat::TweenProperty::X] = x + adj_.x;
    params.time = ms;
    params.tag = tag;
    return tweens.to(scope_, sprite_, std::move(params));
}

void GroundShadow::setVisible(bool on) { sprite_->setVisible(on); }

}  // namespace ov

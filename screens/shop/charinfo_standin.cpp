/*
 * Shows the current hero's name and levels on a strip that slides in from above the screen.
 * initialize builds it parked out of sight, after which showUI and refresh may be called;
 * removeAll drops the group, so a later initialize builds it anew.
 */
#include "screens/shop/charinfo_standin.h"

#include "core/globals.h"
#include "online/gateway/module_network.h"
#include "online/popups/popup_parts.h"
#include "platform/display/rect.h"
#include "platform/runtime/runtime.h"

namespace ov {

namespace {
// The strip spans y 4 to 48, so this offset puts it at -196 to -152, clear of the screen.
constexpr double kHiddenY = -200;
}

void CharInfoStandIn::initialize() {
    if (display_obj_) return;
    display_obj_ = std::make_shared<plat::Group>();
    auto strip = std::make_shared<plat::Rect>(300, 44);
    strip->setPosition(160, 26);
    strip->setFillColor(plat::Color::rgb255(40, 40, 70));
    display_obj_->insert(strip);
    line_ = addLabel(*display_obj_, "", {globals().SeoulHangangEB, 18}, 160, 26);
    setInit();
}

void CharInfoStandIn::setInit() { display_obj_->setY(kHiddenY); }

void CharInfoStandIn::showUI() {
    // The resting place is set first because the tween runs from the hidden offset to the present
    // one.
    display_obj_->setY(0);
    plat::TweenParams slide;
    slide.values = {{plat::TweenProperty::Y, kHiddenY}};
    runtime_.app().tweens().from(display_obj_, std::move(slide));
}

void CharInfoStandIn::refresh() {
    const plat::Json hero = network_.getChar().is_object() ? network_.getChar() : plat::Json::object();
    const plat::Json names = network_.getNameT();
    const std::string code = std::to_string(network_.getCurrentCharacter());
    const plat::Json* name = plat::field(names, code);
    // Without a name the character's number stands in, and missing levels read as 1: "3  LV 1
    // (1)".
    line_->setText((name ? plat::toText(*name) : code) + "  LV " + plat::toText(hero.value("level", plat::Json(1))) +
                   "  (" + plat::toText(hero.value("acc_level", plat::Json(1))) + ")");
}

void CharInfoStandIn::removeAll() {
    if (!display_obj_) return;
    display_obj_->removeSelf();
    display_obj_.reset();
}

}  // namespace ov

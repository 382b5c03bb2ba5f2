/*
 * Turns touches on two arrows into movement calls on a controller. An arrow's touch events set or
 * clear the held side, and a frame listener, added by run and dropped by stop, passes that side on
 * in each frame. Zone buttons are kept as a stack beside the arrows, with objButton_ naming the
 * top one. initialize must come before show and showButton, which use its group.
 */
#include "screens/village_older/villageinput.h"

#include "core/scenery/layersetter.h"
#include "core/ui/uibase.h"
#include "platform/runtime/runtime.h"

namespace ov {

villageinput::~villageinput() { removeAll(); }

std::shared_ptr<plat::Button> villageinput::makeArrow(bool isRight) {
    plat::ButtonOptions options;
    options.sheet = sheet_;
    options.defaultFrame = "btn_viligearrow_out";
    options.overFrame = "btn_viligearrow_press";
    options.id = isRight ? "right" : "left";
    const std::string side = options.id;
    options.onEvent = [this, side](const plat::ButtonEvent& e) {
        if (e.phase == plat::TouchPhase::Began) {
            // The last arrow pressed wins. With left held and right pressed as well, holding_ is
            // "right", so letting go of left changes nothing and letting go of right stops the
            // hero.
            holding_ = side;
        } else if (holding_ == side) {
            holding_.clear();
            if (controller_) controller_->pcStop();
        }
    };
    auto arrow = plat::Button::create(std::move(options));
    // One picture serves both sides; the negative x scale mirrors it for the right arrow.
    arrow->setScale(isRight ? -kArrowScale : kArrowScale, kArrowScale);
    arrow->setPosition(isRight ? 230 : 80, 560);
    group_->insert(arrow);
    return arrow;
}

void villageinput::initialize(layerSetter& layers, VillageInputController& controller) {
    controller_ = &controller;
    sheet_ = loadSheet(context_, "imageAtlases.villageui", "images/objects/villageui.png");
    group_ = std::make_shared<plat::Group>();
    layers.setObj(group_, "ui_bottom");
    left_ = makeArrow(false);
    right_ = makeArrow(true);
    group_->setVisible(false);
}

void villageinput::show() {
    group_->setVisible(true);
    for (auto* arrow : {&left_, &right_}) {
        plat::TweenParams slide;
        // The tween runs from this value to the arrow's present place: left from -220 to 80, right
        // from -70 to 230.
        slide.values[plat::TweenProperty::X] = (*arrow)->x() - 300;
        slide.time = kSlideMs;
        context_.app().tweens().from(scope_, *arrow, slide);
    }
}

void villageinput::held() {
    if (!controller_ || holding_.empty()) return;
    if (holding_ == "left") controller_->left();
    else controller_->right();
}

void villageinput::run() {
    // The id doubles as a running flag, so a second run adds no second listener that would move
    // the hero twice a frame.
    if (!listener_) listener_ = context_.app().addEnterFrame(scope_, [this](const plat::FrameEvent&) { held(); });
}

void villageinput::stop() {
    if (listener_) context_.app().removeEnterFrame(listener_);
    listener_ = 0;
    holding_.clear();
    if (controller_) controller_->pcStop();
    for (auto& button : buttons_) button->removeSelf();
    buttons_.clear();
    objButton_.reset();
}

void villageinput::showButton(const std::string& kind, std::function<void(const std::string&)> handler,
                              const std::string& object) {
    // Any kind other than "door" gets the talk picture.
    const std::string art = kind == "door" ? "btn_in" : "btn_talk";
    plat::ButtonOptions options;
    options.sheet = sheet_;
    options.defaultFrame = art + "_out";
    options.overFrame = art + "_press";
    options.id = "talkButton";
    options.onRelease = [handler = std::move(handler), object](const plat::ButtonEvent&) {
        if (handler) handler(object);
    };
    objButton_ = plat::Button::create(std::move(options));
    objButton_->setPosition(480, 420);
    objButton_->props()["object"] = object;
    group_->insert(objButton_);
    buttons_.push_back(objButton_);
}

void villageinput::hideButton() {
    if (buttons_.empty()) return;
    buttons_.back()->removeSelf();
    buttons_.pop_back();
    // The button below becomes current again: after "chat" and then "door", one call brings back
    // the talk button.
    objButton_ = buttons_.empty() ? nullptr : buttons_.back();
}

void villageinput::removeAll() {
    if (listener_) context_.app().removeEnterFrame(listener_);
    listener_ = 0;
    if (group_) group_->removeSelf();
    group_.reset();
    buttons_.clear();
}

}  // namespace ov

/*
 * Connects the buttons of the walkable part with the walker. The arrows pass their touches on, and
 * the walker answers with talkOn and talkOff as zones are entered and left. Releasing the talk
 * button opens the speech box and hides the buttons; when the box is done, they return and the
 * talk's trigger goes to the walker.
 */
#include "story/control/eventsceneui.h"

namespace ov {

eventsceneui::eventsceneui(GameContext& context)
    : UIBase(context, {"images/ui/townmenu/townmenu.png", "imageAtlases.townmenu", false}) {}

void eventsceneui::initialize(layerSetter& layers, eventcommand& walker) {
    UIBase::initialize();
    walker_ = &walker;
    talk_ = newButton({"btn_talk_out", "btn_talk_press", nullptr, [this](const plat::ButtonEvent& event) {
                           if (event.phase == plat::TouchPhase::Ended) talk();
                       }});
    talk_->setPosition(kTalkX, kTalkY);
    talk_->setScale(kTalkScale, kTalkScale);
    talk_->setVisible(false);
    left_ = arrowButton("left", kLeftX);
    right_ = arrowButton("right", kRightX);
    right_->setRotation(180);
    message_ = std::make_shared<Message>(context());
    message_->initialize();
    layers.setObj(display_obj(), "ui_bottom");
    // The box joins the layer beside this interface's group, not inside it, so hideUi leaves it
    // visible.
    layers.setObj(message_->display_obj(), "ui_bottom");
}

std::shared_ptr<plat::Button> eventsceneui::arrowButton(const char* direction, double x) {
    auto button = newButton({"btn_viligearrow_out", "btn_viligearrow_press", nullptr,
                             [this, tag = std::string(direction)](const plat::ButtonEvent& event) {
                                 // Every phase is passed on, since the walker starts on Began and
                                 // stops on Ended or Cancelled.
                                 if (walker_) walker_->onMove(tag, event.phase);
                             }});
    button->setPosition(x, kArrowY);
    button->setScale(kArrowScale, kArrowScale);
    return button;
}

void eventsceneui::talkOn(const controlEvent& event) {
    eventOptions_ = event;
    talk_->setVisible(true);
}

void eventsceneui::talkOff() { talk_->setVisible(false); }

void eventsceneui::talk() {
    if (!eventOptions_) return;
    const controlEvent event = *eventOptions_;
    MessageRequest request;
    request.type = event.eventType;
    request.name = event.name;
    request.text = event.text;
    request.width = event.width;
    request.x = kSpeechX;
    request.y = kSpeechY;
    // The trigger is captured by value, so the callback does not depend on eventOptions_, which a
    // later talkOn overwrites.
    request.nextFunc = alive_.guard([this, trigger = event.setTrigger] {
        showUi();
        if (walker_) walker_->triggerOn(trigger);
    });
    message_->show(std::move(request));
    hideUi();
}

void eventsceneui::removeAll() {
    // Renewed first, so a nextFunc the box still holds can no longer reach this interface or the
    // walker.
    alive_.renew();
    walker_ = nullptr;
    if (message_) message_->removeAll();
    message_.reset();
    UIBase::removeAll();
}

}  // namespace ov

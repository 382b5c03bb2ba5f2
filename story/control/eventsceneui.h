#pragma once
// eventsceneui: the walkable part's interface on the village menu sheet: two
// arrows that walk the hero, a talk button shown inside a talk zone, and the
// speech box a talk opens (the arrows and the talk button hide meanwhile).

#include <memory>
#include <optional>

#include "core/scenery/layersetter.h"
#include "core/ui/message.h"
#include "core/ui/uibase.h"
#include "platform/app/life_token.h"
#include "story/control/eventcommand.h"

namespace ov {

class eventsceneui : public UIBase {
public:
    static constexpr double kTalkX = 891, kTalkY = 448, kTalkScale = 0.8;
    static constexpr double kLeftX = 75, kRightX = 209, kArrowY = 563, kArrowScale = 1.2;
    static constexpr double kSpeechX = 480, kSpeechY = 200;

    eventsceneui(GameContext& context);
    const char* displayName() const override { return "eventsceneui"; }

    using UIBase::initialize;
    void initialize(layerSetter& layers, eventcommand& walker);
    void talkOn(const controlEvent& event);
    void talkOff();
    void hideUi() { display_obj()->setVisible(false); }
    void showUi() { display_obj()->setVisible(true); }
    // The talk button's release: the speech box, then the talk's trigger.
    void talk();
    void removeAll() override;

    const std::shared_ptr<plat::Button>& talkButton() const { return talk_; }
    const std::shared_ptr<plat::Button>& leftButton() const { return left_; }
    const std::shared_ptr<plat::Button>& rightButton() const { return right_; }
    Message& message() { return *message_; }
    const std::optional<controlEvent>& eventOptions() const { return eventOptions_; }

private:
    std::shared_ptr<plat::Button> arrowButton(const char* direction, double x);

    eventcommand* walker_ = nullptr;
    std::shared_ptr<plat::Button> talk_, left_, right_;
    std::shared_ptr<Message> message_;
    std::optional<controlEvent> eventOptions_;
    plat::LifeToken alive_;
};

}  // namespace ov

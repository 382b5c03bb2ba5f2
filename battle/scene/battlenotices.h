#pragma once
// BattleNotices: what the battle tells the player over the field. The system
// message line shows for a while and goes; the speech bubble of the stage
// script stays, its arrow bobbing, until hidden; the full-hit flashes (and the
// berserker's, on a darkened field) light up and fade.

#include <array>
#include <memory>
#include <string>

#include "core/game_context.h"
#include "core/scenery/playscenebase.h"
#include "platform/app/life_token.h"
#include "platform/app/tween.h"

namespace ov {

class layerSetter;

class BattleNotices {
public:
    static constexpr double kSystemMessageMs = 2000;

    // The notices live in the owner's group and its named timers.
    BattleNotices(GameContext& context, playscenebase& owner);

    // The system message line and the speech bubble.
    void buildMessages();
    // The flashes, with the backdrop of the berserk flash in the layers' blackout.
    void buildFlashes(layerSetter& layers);
    void stop();

    void systemMessage(const std::string& text);
    void messageShow(const std::string& text, double x, double y);
    void messageHide();
    void fullHitEffect();
    void showBerserkFullHit();

    const std::shared_ptr<plat::Text>& systemMessageText() const { return systemMessageText_; }
    const std::shared_ptr<plat::Group>& messageGroup() const { return messageGroup_; }
    const std::shared_ptr<plat::Sprite>& fullHit() const { return fullHit_; }

private:
    void layOutBubble();
    void bobArrow(bool down);
    void flash(plat::Sprite& image, const std::string& tag, const std::string& timerName);

    GameContext& context_;
    playscenebase& owner_;
    std::shared_ptr<plat::Text> systemMessageText_;
    std::shared_ptr<plat::Group> messageGroup_, messageFrame_;
    std::shared_ptr<plat::Text> messageText_;
    std::shared_ptr<plat::Sprite> messageArrow_;
    std::array<std::shared_ptr<plat::Sprite>, 9> messagePieces_;
    plat::TweenHandle arrowTween_;
    std::shared_ptr<plat::Sprite> fullHit_;
    std::shared_ptr<plat::Rect> blackBg_;
    std::shared_ptr<plat::Group> berserkHit_;
    std::shared_ptr<plat::Sprite> berserkHitImage_;
    plat::LifeToken alive_;
};

}  // namespace ov

#pragma once
// class.globalstate: the battle-state object of an earlier battle design.
// It drives the older input and top bars, the hero, the enemy pool and the
// tally through a stage: run, the key enemy's death, the clear sequence
// (emblem, curtain, result screen), the centre message line, the lumo mode
// (a faster scroll for a distance) and pause. Its load builds the older
// interface sheet; nothing in the live battle calls it.

#include <map>
#include <memory>
#include <string>

#include "battle/older/olderports.h"
#include "core/scenery/positionupdater.h"
#include "platform/app/owner_scope.h"
#include "platform/display/sprite.h"
#include "platform/display/text.h"
#include "platform/runtime/runtime.h"

namespace ov {

class GameContext;

class globalState : public OlderPauseTarget {
public:
    static constexpr const char* kSheet = "images/objects/ui.png";
    static constexpr const char* kSheetInfo = "imageAtlases.ui";
    static constexpr const char* kResultScene = "scene.resultscene.resultscene";
    static constexpr const char* kLumoTag = "lumo";
    static constexpr double kMessageMs = 2000;
    static constexpr double kClearDelayMs = 2000;
    static constexpr double kCurtainTop = -320, kCurtainBottom = 320;
    static constexpr double kSpeedWithoutBackground = 4;

    struct Parts {
        OlderBackground* bg = nullptr;
        OlderInputBar* inputUi = nullptr;
        OlderHero* pc = nullptr;
        OlderEnemyPool* enemyPool = nullptr;
        OlderTally* inGameData = nullptr;
        std::shared_ptr<plat::DisplayObject> topUi, comboCheck;
        OlderPausable* enemyUi = nullptr;
    };

    explicit globalState(GameContext& context);
    ~globalState() override;

    void initialize(Parts parts);
    void run();
    void killedKeyEnemy();
    void stageClear();
    void showSystemMessage(const std::string& text) override;
    void stop();
    void stopBg();
    void lumoModeOn(double multiple, double addDistance);
    void lumoModeOff();
    bool getLumoMode() const { return lumoMode_; }
    double getBgSpeed() const;
    void hideAllUi();
    void showAllUi();
    void pause() override;
    void resume() override;
    void removeAll();

    bool isPause() const { return isPause_; }
    bool initialized() const { return initialized_; }
    // "run" or "cleared"; empty before run.
    const std::string& state() const { return state_; }
    double speedNormal() const { return speedNormal_; }
    double lumoSpeed() const { return lumoSpeed_; }

    const std::shared_ptr<plat::ImageSheet>& sheet() const { return sheet_; }
    const plat::SpriteSequence& allFrames() const { return allFrames_; }
    const std::shared_ptr<plat::Group>& display_obj() const { return group_; }
    const std::shared_ptr<plat::Text>& systemMessageText() const { return systemMessageText_; }
    const std::shared_ptr<plat::Sprite>& clearText() const { return clearText_; }
    const std::shared_ptr<plat::Sprite>& curtain() const { return curtain_; }

private:
    void startTimer(const std::string& name, double ms, std::function<void()> fn);
    void tween(const std::shared_ptr<plat::DisplayObject>& target, plat::TweenParams params);

    plat::Runtime& runtime_;
    PositionUpdater& updater_;
    Parts parts_;
    bool isPause_ = false;
    bool initialized_ = false;
    std::string state_;
    double speedNormal_ = 0, lumoSpeed_ = 0;
    bool lumoMode_ = false;
    std::map<std::string, plat::TimerHandle> timers_;
    std::shared_ptr<plat::ImageSheet> sheet_;
    plat::SpriteSequence allFrames_;
    std::shared_ptr<plat::Group> group_;
    std::shared_ptr<plat::Text> systemMessageText_;
    std::shared_ptr<plat::Sprite> clearText_, curtain_;
    std::vector<plat::TweenHandle> tweens_;
    plat::OwnerScope scope_;
};

}  // namespace ov

#pragma once
// rebirth: the rebirth ceremony window. Stage 1 is a shop where the clerk
// offers the rebirth (and, for the quick kind, sells the elixir); the
// backend's rebirth plays a burst and a white flash (stage 2) and ends on a
// starry stage (3) where the reborn hero stands between turning clocks with
// its level before and after.

#include <array>
#include <functional>
#include <memory>
#include <string>

#include "core/scenery/spine.h"
#include "core/ui/uibase.h"
#include "growth/stats/herofigure.h"
#include "platform/app/life_token.h"
#include "platform/app/timer.h"

namespace plat {
class Runtime;
}

namespace ov {

class ModuleNetwork;

// Buys one elixir through the store; done runs once whatever the outcome.
using ElixirStore = std::function<void(std::function<void()> done)>;

class Rebirth : public UIBase {
public:
    static constexpr double kSpeechDelayMs = 3000, kSpeechFadeMs = 500;
    static constexpr double kFlashAtMs = 3600, kFlashInMs = 800, kStage3AtMs = 4400, kFlashOutMs = 500;
    static constexpr double kQuickLift = 115;
    static constexpr int kClocks = 7;
    static constexpr const char* kClockTag = "clock";
    static constexpr const char* kContentKey = "rebirth";

    // figures: the stage-3 hero; store: the elixir purchase off the simulator.
    Rebirth(GameContext& context, ModuleNetwork& network, HeroFigureFactory figures, ElixirStore store);
    ~Rebirth() override;
    const char* displayName() const override { return "Rebirth"; }

    void initialize() override;
    // Stage 1 afresh with the scene's parameters ({ifFast = true} for the quick kind).
    void show(const plat::Json& params);
    using UIBase::show;
    // The OK button.
    void rebirth();
    void purchaseBrew();
    // The buy button: asks first.
    void askBrew();
    void showRebirth();
    void refresh();
    // The No button: the previous scene, or the village.
    void onBack();
    void stop() override;
    void removeAll() override;

    bool fastRebirth() const { return fastRebirth_; }
    const std::shared_ptr<plat::Group>& scene1() const { return scene1_; }
    const std::shared_ptr<plat::Group>& scene2() const { return scene2_; }
    const std::shared_ptr<plat::Group>& scene3() const { return scene3_; }
    const std::shared_ptr<plat::Group>& speechs() const { return speechs_; }
    const std::shared_ptr<plat::Group>& brew() const { return brew_; }
    const std::shared_ptr<plat::Group>& answers() const { return answers_; }
    const std::shared_ptr<plat::Rect>& whiteBg() const { return whiteBg_; }
    const plat::Text& offerText() const { return *offer_; }
    const plat::Text& priceLabel() const { return *price_; }
    const std::string& haveText() const { return haveText_; }
    const std::string& beforeLv() const { return beforeLv_; }
    const std::string& afterLv() const { return afterLv_; }
    Spine& curtain() const { return *curtain_; }
    Spine& burst() const { return *burst_; }
    Spine& awaken() const { return *awaken_; }
    const std::shared_ptr<plat::Sprite>& eff() const { return eff_; }
    const std::array<std::shared_ptr<plat::Sprite>, kClocks>& clocks() const { return clocks_; }
    HeroFigure* pc() const { return pc_.get(); }

private:
    void buildShop();
    void buildStage3();
    void send(const plat::Json& options);
    void holdBack(bool on);
    void fade(const std::string& key, const std::shared_ptr<plat::DisplayObject>& target, double alpha, double ms);
    void turnClocks();
    std::shared_ptr<Spine> skeleton(const std::string& file);

    ModuleNetwork& network_;
    HeroFigureFactory figures_;
    ElixirStore store_;
    bool english_ = false, fastRebirth_ = false, holding_ = false;
    std::shared_ptr<plat::Group> scene1_, scene2_, scene3_, speechs_, brew_, answers_;
    std::shared_ptr<plat::Text> offer_, price_;
    std::shared_ptr<plat::BitmapText> have_, before_, after_;
    std::string haveText_, beforeLv_, afterLv_;
    std::shared_ptr<plat::Rect> whiteBg_;
    std::shared_ptr<Spine> curtain_, burst_, awaken_;
    std::shared_ptr<plat::Sprite> eff_;
    std::array<std::shared_ptr<plat::Sprite>, kClocks> clocks_;
    std::unique_ptr<HeroFigure> pc_;
    // The speech delay and the ceremony: cancelled by stop and with the window.
    plat::TimerBag timers_;
    plat::LifeToken alive_;
};

}  // namespace ov

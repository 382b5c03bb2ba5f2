#pragma once
// equipshop ("EquipShop"): the equipment shop room. The shopkeeper blinks
// and greets the player; once the hideout has opened the shop, a button
// opens the diamond box pop-up and carries a blinking new mark until the
// pop-up has been opened once. Before that she apologises and the button is
// missing.

#include <memory>
#include <string>

#include "growth/shop/equippopup.h"
#include "platform/app/timer.h"
#include "platform/app/tween.h"
#include "screens/common/contentlock.h"

namespace plat {
class Runtime;
}

namespace ov {

class AssetInfoBar;
class ModuleNetwork;

class EquipShop : public UIBase {
public:
    static constexpr const char* kContentKey = "equipShop";
    static constexpr const char* kVillageScene = "scene.villagescene.villagescene";
    static constexpr double kOnceMs = 550, kTwiceMs = 600;
    // The rest before the second blink: a random 500..1000 ms plus this.
    static constexpr double kRestExtraMs = 100;
    static constexpr int kGreetings = 3;

    EquipShop(GameContext& context, ModuleNetwork& network);
    ~EquipShop() override;
    const char* displayName() const override { return "EquipShop"; }

    using UIBase::initialize;
    void initialize(AssetInfoBar* assetInfo);
    // Each showing: the eye, the lock, the mark and the greeting.
    void run();
    void stop() override;
    void removeAll() override;
    void showEquipPopup();
    void onBack();
    void checkBeen();

    EquipPopup& equipPopup() const { return *equipPopup_; }
    const std::shared_ptr<plat::Group>& buttons() const { return buttonGroup_; }
    plat::Button& diaBox() const { return *diaBox_; }
    const std::shared_ptr<plat::Sprite>& exc() const { return exc_; }
    const std::shared_ptr<plat::Sprite>& eye() const { return eye_; }
    const plat::Text& speechText() const { return *speechText_; }
    bool blinkPending() const { return blinkPending_; }

private:
    void blink();
    void onBlinkEnded();

    ModuleNetwork& network_;
    ContentLock contentLock_;
    AssetInfoBar* assetInfo_ = nullptr;
    std::string lockedText_;
    std::shared_ptr<plat::Sprite> eye_, exc_;
    std::shared_ptr<plat::Group> buttonGroup_;
    MarkedButton buttons_;
    std::shared_ptr<plat::Button> diaBox_;
    plat::TweenHandle excBlink_;
    std::shared_ptr<plat::Text> speechText_;
    std::shared_ptr<EquipPopup> equipPopup_;
    plat::TimerHandle spriteTimer_;
    bool blinkPending_ = false;
};

}  // namespace ov

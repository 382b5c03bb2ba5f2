#pragma once
// The busy overlay (the global `comm`): while a backend call or a purchase
// runs it swallows every touch and, through ing(), blocks the back key. The
// normal look is a clock spinner over an almost clear backdrop; the
// equipment look is the power-up animation over a dark one and stays at
// least 1000 ms. Overlapping calls are counted: the overlay goes only when
// the last of them has ended.

#include <memory>

#include "core/ui/busyanimation.h"
#include "core/ui/uibase.h"
#include "platform/app/life_token.h"

namespace ov {

class Comm : public UIBase {
public:
    static constexpr double kEquipMinimumMs = 1000;

    // Without a maker the equipment look shows only its backdrop.
    explicit Comm(GameContext& context, BusyAnimationMaker animation = {});
    const char* displayName() const override { return "comm"; }

    void initialize() override;
    void show() override;
    void showEquipConnecting();
    // One call has ended.
    void hide() override;
    // Every call has ended (the restart).
    void hideAll();
    void checkHide();

    bool ing() const { return ing_; }
    bool isEquipConnect() const { return isEquipConnect_; }
    int callsRunning() const { return calls_; }
    const std::shared_ptr<plat::Sprite>& icon() const { return icon_; }
    const std::shared_ptr<plat::Group>& normalConnecting() const { return normalConnecting_; }
    const std::shared_ptr<plat::Group>& equipConnecting() const { return equipConnecting_; }
    const std::shared_ptr<plat::Rect>& blackBg() const { return blackBg_; }
    // The equipment look's animation, or nothing.
    const BusyAnimation* animation() const { return animation_.get(); }

private:
    void begin(bool equip, double backdropAlpha);
    void close();

    std::shared_ptr<plat::Rect> blackBg_;
    std::shared_ptr<plat::Group> normalConnecting_, equipConnecting_;
    std::shared_ptr<plat::Sprite> icon_;
    BusyAnimationMaker makeAnimation_;
    std::unique_ptr<BusyAnimation> animation_;
    bool ing_ = false, isEquipConnect_ = false, networkDone_ = false, timeSkipped_ = false;
    int calls_ = 0;
    // The minimum-time timer checks this before it touches a replaced overlay.
    plat::LifeToken alive_;
};

}  // namespace ov

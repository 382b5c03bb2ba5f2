#pragma once
// playscenecharinfo: the battle status panel. The hub bar's elements on the
// in-game sheet, shown at once, following the hero's HP and MP through its
// "hp" and "mp" events, with up to ten condition icons for the buffs and
// debuffs the hero carries. Touching it does nothing.

#include <array>
#include <memory>
#include <string_view>

#include "battle/hud/charinfo.h"
#include "battle/scene/battlehud.h"

namespace ov {

class PlayerCharacter;

class playscenecharinfo : public charInfo, public StatusPanel {
public:
    static constexpr int kConditionKinds = 10;
    static constexpr double kSmallestScale = 0.000001;

    // The icon frame of a condition kind; nothing for the kinds without one (8, 9).
    static const char* iconFrame(int kind);

    playscenecharinfo(GameContext& context, HudGateway& gateway);

    const char* displayName() const override { return "playscenecharinfo"; }

    void initialize() override;
    // StatusPanel.
    std::shared_ptr<plat::DisplayObject> display_obj() const override { return UIBase::display_obj(); }
    void setInit(PlayerCharacter& hero) override;
    void addListener() override;
    void removeListener() override;
    void refreshConditions() override;
    void removeAll() override;

    void refresh() override;
    void refreshExp() override;

    double hp() const { return hp_; }
    double mp() const { return mp_; }
    // The kinds shown, slot by slot (0 for a free slot).
    std::array<int, kConditionSlots> shownKinds() const { return shownKinds_; }

private:
    void onAmount(std::string_view name, double value);

    PlayerCharacter* pc_ = nullptr;
    double maxHp_ = 0, maxMp_ = 0, hp_ = 0, mp_ = 0;
    std::array<bool, kConditionKinds + 1> currentConditions_{};
    std::array<int, kConditionKinds + 1> iconFrames_{};
    std::array<int, kConditionSlots> shownKinds_{};
    bool listening_ = false;
    PlayerCharacter* listenedHero_ = nullptr;
    plat::LifeToken alive_;
};

}  // namespace ov

#pragma once
// freegift ("FreeGift"): the telescope keeper's window in the village. The
// player picks one of three cards, watches a rewarded video, and the backend
// adds that gift; the menu keeps the ten-minute cool-down between gifts.

#include <array>
#include <memory>

#include "core/backkeys.h"
#include "core/ui/uibase.h"
#include "platform/app/life_token.h"
#include "platform/json/json_util.h"

namespace ov {

class ModuleNetwork;
class CurrencyBar;

class FreeGift : public UIBase {
public:
    static constexpr int kGifts = 3;

    explicit FreeGift(GameContext& context, ModuleNetwork& network);
    const char* displayName() const override { return "FreeGift"; }

    // bar: the village's currency bar, refreshed when the window closes.
    void initialize(CurrencyBar* bar);
    void show() override;
    // Each card's icon and count from the gift table.
    void refresh();
    // The watch button of card i (1..3).
    void watch(int i);
    // The back button, the back key and the received pop-up's OK.
    void onBack();
    void removeAll() override;

    plat::Button& watchButton(int i) const { return *cards_[static_cast<std::size_t>(i - 1)].watch; }
    const plat::Sprite& icon(int i) const { return *cards_[static_cast<std::size_t>(i - 1)].icon; }
    const plat::BitmapText& count(int i) const { return *cards_[static_cast<std::size_t>(i - 1)].count; }
    const plat::Sprite& popupIcon() const { return *popupIcon_; }
    const plat::BitmapText& popupNum() const { return *popupNum_; }

private:
    using UIBase::initialize;
    struct Card {
        std::shared_ptr<plat::Sprite> icon;
        std::shared_ptr<plat::BitmapText> count;
        std::shared_ptr<plat::Button> watch;
    };
    const plat::Json* giftRow(int i) const;
    void received(int i);

    ModuleNetwork& network_;
    CurrencyBar* bar_ = nullptr;
    plat::Json gifts_ = plat::Json::array();
    std::array<Card, kGifts> cards_;
    std::shared_ptr<plat::Sprite> popupIcon_;
    std::shared_ptr<plat::BitmapText> popupNum_;
    BackKeyScope backKey_;
    // Set by the first watch of an opening: one gift per opening.
    bool watching_ = false;
    bool requested_ = false;
    plat::LifeToken alive_;
};

}  // namespace ov

/*
 * Declares a panel that keeps its progress as a state string plus three item records: current,
 * base and material. SelectFortifyPopup steers it from outside by calling setState, in one case
 * after clearBase, and then reset; it also reads stoneNeeded back to show and check the stones.
 * The panel owns its level table and success view, while the network, store and bag are borrowed
 * and have to outlive their use here.
 */
#pragma once
// fortifyleft: the left panel of the older, chance-based fortify screen. The
// player fixes a base item, then spends fortify stones or one other item on
// one more level; the panel shows the next level's stats, the success rate
// and the price, and the item store decides.

#include <array>
#include <memory>
#include <optional>
#include <string>

#include "core/ui/uibase.h"
#include "growth/older/fortifylevel.h"
#include "growth/older/fortifyports.h"
#include "platform/app/life_token.h"
#include "platform/json/json_util.h"

namespace ov {

class ModuleNetwork;
class SelectFortifyPopup;

// The older screen's sheet.
SheetFields equipFortifySheet();

struct OlderSlot {
    std::shared_ptr<plat::Sprite> frame, label, icon;
    std::shared_ptr<plat::Text> badge;
};

class FortifyLeft : public UIBase {
public:
    static constexpr const char* kShopScene = "scene.equipshopscene.equipshopscene";
    static constexpr const char* kAtCap = "강화 최고 레벨입니다.";
    static constexpr const char* kLost = "강화에 사용된 아이템은 사라집니다.";
    static constexpr double kRateDropMs = 700, kRateDrop = 400;
    // Six rows cover the seven names in kOlderStats because minDmg and maxDmg share the attack
    // row.
    static constexpr int kRows = 6;

    FortifyLeft(GameContext& context, ModuleNetwork& network, FortifyStore& store,
                std::unique_ptr<FortifySuccessView> successPopup, FortifyLevelTable table);
    ~FortifyLeft() override;

    using UIBase::initialize;
    // The constructor takes no bag, so this call is where the panel is given one.
    void initialize(FortifyBag& inventory);
    void run();
    void onSelectIcon(const plat::Json& item);
    void onSelect();
    void onCancel();
    void fortify();
    void reset();
    void onBack();
    void removeAll() override;
    // Stores the string and refreshes nothing, so SelectFortifyPopup follows it with reset for
    // "itemTouched", "selectedEquip" and "selectedStone".
    void setState(const std::string& state) { state_ = state; }

    const std::string& state() const { return state_; }
    const plat::Json& currentItem() const { return currentItem_; }
    const plat::Json& baseItem() const { return baseItem_; }
    const plat::Json& materialItem() const { return materialItem_; }
    double stoneNeeded() const { return stoneNeeded_; }
    // Makes the base a JSON null and leaves the current item, the material and the state as they
    // were.
    void clearBase() { baseItem_ = nullptr; }
    const OlderSlot& leftSlot() const { return left_; }
    const OlderSlot& rightSlot() const { return right_; }
    // The current and next value of a stat row (hp, mp, attack, defense, autoGuard, criticalRate).
    const std::shared_ptr<plat::Text>& current(int row) const { return currents_[static_cast<std::size_t>(row)]; }
    // The row is used as an index without a check, so it must be 0 to 5, as for current.
    const std::shared_ptr<plat::Text>& next(int row) const { return nexts_[static_cast<std::size_t>(row)]; }
    const std::shared_ptr<plat::Group>& rateGroup() const { return rateGroup_; }
    const std::shared_ptr<plat::Text>& rateText() const { return rateText_; }
    const std::shared_ptr<plat::Text>& priceText() const { return priceText_; }
    const std::shared_ptr<plat::Button>& selectButton() const { return select_; }
    const std::shared_ptr<plat::Button>& cancelButton() const { return cancel_; }
    const std::shared_ptr<plat::Button>& fortifyButton() const { return fortify_; }
    const std::shared_ptr<plat::Sprite>& failImage() const { return fail_; }
    // Dereferences choice_, so that pointer must be set before this is called.
    SelectFortifyPopup& choicePopup() { return *choice_; }

private:
    // Private, so code holding a FortifyLeft has to use the overload that takes the bag.
    void initialize() override;
    void showItem(OlderSlot& slot, const plat::Json& item);
    void emptySlot(OlderSlot& slot, const char* label);
    void showStats(const plat::Json* item);
    void showRate(double rate);
    void showPrice(bool visible);

    ModuleNetwork& network_;
    FortifyStore& store_;
    std::unique_ptr<FortifySuccessView> successPopup_;
    FortifyLevelTable table_;
    // Not owned, and null after construction.
    FortifyBag* inventory_ = nullptr;
    std::string state_ = "init";
    plat::Json currentItem_, baseItem_, materialItem_;
    double stoneNeeded_ = 0;
    bool pending_ = false;
    OlderSlot left_, right_;
    std::array<std::shared_ptr<plat::Text>, kRows> currents_, nexts_;
    std::shared_ptr<plat::Group> rateGroup_;
    std::shared_ptr<plat::Text> rateText_, priceText_;
    std::shared_ptr<plat::Sprite> subject_, goldIcon_, fail_;
    std::shared_ptr<plat::Button> back_, cancel_, select_, fortify_;
    std::shared_ptr<SelectFortifyPopup> choice_;
    plat::TweenHandle rateDrop_;
    // As in the bag and the pop-ups, a watch taken from this token lets a late callback test that
    // the panel still exists.
    plat::LifeToken alive_;
};

}  // namespace ov

#pragma once
// fortify: the upgrade panel, the left half of the equipment screen while an
// item of the bag is fortified (materials add experience up to the level
// cap), evolved (one grade up, back to level 0) or transcended (materials
// raise the cap). The bag's state is the mode. The panel previews the result
// from the item tables, checks the price, calls the backend and, after the
// reply, shows the success pop-up and puts the bag into its next state.

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "core/backkeys.h"
#include "core/ui/uibase.h"
#include "growth/equip/upgradeview.h"
#include "platform/app/life_token.h"
#include "platform/app/timer.h"
#include "platform/json/json_util.h"

namespace plat {
class Runtime;
}

namespace ov {

class CurrencyBar;
class EvolveEff;
class FortifySuccessPopup;
class Inventory;
class ModuleNetwork;
class StatLines;

struct MaterialSlot {
    std::shared_ptr<plat::Sprite> box, icon, qualityFrame, element;
    std::shared_ptr<plat::BitmapText> badge;
    double homeX = 0, homeY = 0;
};

struct UpgradeParts {
    std::shared_ptr<plat::Sprite> mainIcon, previewFill, currentFill, maxLabel, fullGauge, arrow, goldIcon, stoneIcon,
        evolveLight, evolveDisabled, transcendLight, light;
    std::shared_ptr<plat::Rect> waitBackdrop;
    std::shared_ptr<plat::BitmapText> mainBadge;
    std::shared_ptr<plat::Text> percent, price, stoneCount, evolveGold, transcendNote;
    std::shared_ptr<plat::Button> fortify, evolve, transcend, cancel;
};

class Fortify : public UIBase, public UpgradeView {
public:
    static constexpr double kTranscendPrice = 100000;
    static constexpr int kMaterialSlots = 5, kStatRows = 5;
    static constexpr double kFortifyWaitMs = 1500, kFullGauge = 126, kRowGap = 22;

    Fortify(GameContext& context, ModuleNetwork& network);
    ~Fortify() override;

    using UIBase::initialize;
    void initialize(Inventory& inventory, CurrencyBar* assetInfo);
    void refresh(const std::string& targetId, const std::vector<std::string>& materialIds) override;
    void setShown(bool shown) override;
    void takeBackKey() override;

    // The previews, built from the tables as the bag's records are.
    plat::Json calculateFortify(const plat::Json& target, const std::vector<plat::Json>& materials);
    plat::Json calculateEvolve(const plat::Json& target);
    void clearMaterials();
    void onReturn();

    void onFortifyPress();
    void onEvolvePress();
    void onDisabledEvolvePress();
    void onTranscendPress();
    // A touch on a material slot (1 to 5).
    void touchMaterial(int slot);
    void stop() override;
    void removeAll() override;

    const plat::Json& targetItem() const { return targetItem_; }
    const std::vector<plat::Json>& materialItems() const { return materialItems_; }
    const UpgradeParts& parts() const { return parts_; }
    const MaterialSlot& slot(int i) const { return slots_[static_cast<std::size_t>(i - 1)]; }
    FortifySuccessPopup& successPopup() { return *successPopup_; }
    // The evolve effect playing now, if any.
    EvolveEff* evolveEffect() const { return evolveEff_.get(); }
    // Stat lines shown in the current and the previewed column.
    int shownStatLines(bool preview) const;

private:
    void initialize() override;
    void buildParts();
    void refreshPicking(bool transcend);
    void refreshEvolve();
    void showColumns(const plat::Json& current, const plat::Json& preview);
    void drawMaterial(MaterialSlot& slot, const plat::Json* item);
    void cancelPulses();
    void pulse(const std::shared_ptr<plat::DisplayObject>& object, double low, double halfMs);
    void giveBackKey();
    void afterFortify(bool levelled);
    std::vector<std::string> materialIds() const;

    ModuleNetwork& network_;
    Inventory* inventory_ = nullptr;
    CurrencyBar* assetInfo_ = nullptr;
    bool english_ = false;
    plat::Json targetItem_;
    std::vector<plat::Json> materialItems_;
    std::shared_ptr<FortifySuccessPopup> successPopup_;
    std::shared_ptr<StatLines> numbers_, numbers2_;
    std::shared_ptr<plat::Group> column_, column2_;
    std::shared_ptr<EvolveEff> evolveEff_;
    std::array<MaterialSlot, kMaterialSlots> slots_;
    UpgradeParts parts_;
    std::vector<plat::TweenHandle> pulses_;
    plat::TimerHandle fortifyWait_, release_;
    BackKeyScope backKey_;
    plat::LifeToken alive_;
};

// The gauge's percent text: the fill in percent of one level, levels gained
// counting 100 each, to one decimal, halves up, without a trailing ".0".
std::string fortifyPercent(int gained, double fill);

}  // namespace ov

#pragma once
// Inventory ("Inventory UI"): the bag of the equipment screen. Ten slots a
// page under seven slot tabs list what the current hero may use; from here
// the player selects, equips and unequips items, marks and sells them,
// enlarges the bag and opens the three upgrades, whose materials are then
// picked in the same grid. The bag's state decides which of the other
// panels show. Its parts: BagSelection holds what is picked, BagWidgets
// builds and holds the display parts. Its own definitions are cut by concern:
// inventory.cpp (state and records), inventorydraw.cpp (drawing),
// inventorypicking.cpp (touches, materials and sale marks) and
// inventoryorders.cpp (what goes to the backend: wear, sale, expansion);
// bagparts.h holds what they share.

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/ui/uibase.h"
#include "growth/equip/bagselection.h"
#include "growth/equip/bagwidgets.h"
#include "growth/stats/bagview.h"
#include "platform/app/life_token.h"
#include "platform/json/json_util.h"

namespace plat {
class SceneManager;
}

namespace ov {

class CurrencyBar;
class Description;
class ModuleNetwork;
class Stats;
class UpgradeView;

class Inventory : public UIBase, public BagView {
public:
    static constexpr int kPerPage = BagWidgets::kPerPage, kTabs = BagWidgets::kTabs, kMaxMaterials = 5;
    static constexpr int kTranscendAllowance = 20, kLevelsPerTranscendMaterial = 2, kExpandStep = 10;
    static constexpr int kPageNumbers = BagWidgets::kPageNumbers, kUseBadges = BagWidgets::kUseBadges;
    static constexpr double kBagCap = 500;
    static constexpr const char* kPricesKey = "array_purchaseinventory";
    static constexpr const char* kVillageScene = "scene.villagescene.villagescene";

    Inventory(GameContext& context, ModuleNetwork& network, plat::SceneManager& scenes);
    ~Inventory() override;
    const char* displayName() const override { return "Inventory UI"; }

    using UIBase::initialize;
    void initialize(Stats* stats, Description* description, CurrencyBar* assetInfo, UpgradeView* fortify);
    // Tab 1, page 1, state "init", then a full redraw.
    void run();
    void refresh() override;
    void refreshTab();
    void refreshInventory();
    void refreshArrow();
    void refreshNumbers();
    void selectItemByIdx(const std::string& objectId) override;
    // The sort pop-up's choice: 1 "grade", 2 "element"; the bag keeps its order.
    void sort(int kind);
    // Leaves the screen.
    void onBack();

    // BagView.
    const plat::Json* currentItem() const override;
    void setCurrentItem(const plat::Json& record) override;
    // Entering "init", or leaving "sellSelect", drops every sale mark.
    void setState(const std::string& state) override;
    const std::string& state() const { return state_; }

    // What a touch or a button does (the display parts call these).
    void touchTab(int tab);
    void touchSlot(int index);
    void pageLeft();
    void pageRight();
    void onEquip();
    void onUnequip();
    void onSell();
    void onSellConfirm();
    void onSellCancel();
    void onFortify();
    void onEvolve();
    void onTranscend();
    void onExpand();

    // What the bag has picked; the upgrade panel reads it and moves the targets.
    BagSelection& selection() { return selection_; }
    const BagSelection& selection() const { return selection_; }
    // Unpicks every material and starts an empty list.
    void clearMaterials();

    int currentTab() const { return currentTab_; }
    int currentPage() const { return currentPage_; }
    int lastPage() const { return lastPage_; }

    // The display parts, for the scene's development view and the tests.
    const BagWidgets& widgets() const { return widgets_; }

private:
    void initialize() override;
    void drawSlot(BagSlot& slot, const plat::Json& item, bool grey, int& badgesUsed);
    void applyState();
    void applyUpgradeButtons();
    void startUpgrade(const std::string& state);
    void touchWhilePicking(const plat::Json& item);
    void touchWhileSelling(const plat::Json& item);
    void markForSale(const plat::Json& item);
    void sell();
    // After a reply that rebuilt the records: the current item's new record, or none.
    void lookUpCurrentItem();
    void afterWearChange();
    void showTextPopup(const std::string& text);
    // The tab's items as listed in the current state.
    plat::Json listedItems();
    // The bag's record of that id now, or null.
    plat::Json* record(const std::string& objectId);
    double capacity();

    ModuleNetwork& network_;
    plat::SceneManager& scenes_;
    Stats* stats_ = nullptr;
    Description* description_ = nullptr;
    CurrencyBar* assetInfo_ = nullptr;
    UpgradeView* fortify_ = nullptr;
    std::string state_ = "init";
    bool english_ = false;
    BagSelection selection_;
    int currentTab_ = 1;
    int currentPage_ = 1;
    int lastPage_ = 0;
    BagWidgets widgets_;
    plat::LifeToken alive_;
};

// "+N", or "MAX" once the level reaches maxLevel + transcendLevel; "" at 0.
std::string bagLevelBadge(const plat::Json& record);
// The bag's count text: usable items of all slots over the capacity.
std::string bagCountText(int items, double capacity);
// The price of growing a bag of `capacity`, from the stored price rows.
std::optional<double> expansionPrice(const plat::Json& rows, double capacity);

}  // namespace ov

#pragma once
// Inventory ("Inventory UI"): the bag of the equipment screen. Ten slots a
// page under seven slot tabs list what the current hero may use; from here
// the player selects, equips and unequips items, marks and sells them,
// enlarges the bag and opens the three upgrades, whose materials are then
// picked in the same grid. The bag's state decides which of the other
// panels show. Its definitions are cut by concern: inventory.cpp (state and
// records), inventorylayout.cpp (building), inventorydraw.cpp (drawing),
// inventorypicking.cpp (touches, materials and sale marks) and
// inventoryorders.cpp (what goes to the backend: wear, sale, expansion);
// bagparts.h holds what they share.

#include <array>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/ui/uibase.h"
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

// One of the ten slots of a page.
struct BagSlot {
    std::shared_ptr<plat::Group> group;
    std::shared_ptr<plat::Sprite> box, picture, qualityFrame, grade, element, check;
    std::shared_ptr<plat::BitmapText> badge;
    plat::Json record;  // the item shown, or null
};

struct BagButtons {
    std::shared_ptr<plat::Button> back, sell, sellConfirm, sellCancel, equip, unequip, fortify, evolve, transcend,
        expand;
};

class Inventory : public UIBase, public BagView {
public:
    static constexpr int kPerPage = 10, kTabs = 7, kMaxMaterials = 5;
    static constexpr int kTranscendAllowance = 20, kLevelsPerTranscendMaterial = 2, kExpandStep = 10;
    static constexpr int kPageNumbers = 5, kUseBadges = 10;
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

    // Fields the upgrade panel reads and writes.
    plat::Json currentItemData;  // null when nothing is current
    plat::Json fortifyTargetItemData;
    plat::Json transcendTargetItemData;
    std::vector<plat::Json> materialItems;
    std::vector<plat::Json> sellItems;
    // Unpicks every material and starts an empty list.
    void clearMaterials();

    int currentTab = 1;
    int currentPage = 1;
    int lastPage = 0;

    // The display parts, for the scene's development view and the tests.
    const BagSlot& slot(int index) const { return slots_[static_cast<std::size_t>(index)]; }
    const BagButtons& buttons() const { return buttons_; }
    const std::shared_ptr<plat::Sprite>& tab(int tab) const { return tabs_[static_cast<std::size_t>(tab - 1)]; }
    const std::shared_ptr<plat::Sprite>& selectFrame() const { return selectFrame_; }
    const std::shared_ptr<plat::Sprite>& sellFrame() const { return sellFrame_; }
    const std::shared_ptr<plat::Sprite>& leftArrow() const { return leftArrow_; }
    const std::shared_ptr<plat::Sprite>& rightArrow() const { return rightArrow_; }
    const std::shared_ptr<plat::Text>& pageNumber(int i) const { return pageNumbers_[static_cast<std::size_t>(i)]; }
    const std::shared_ptr<plat::Text>& countText() const { return countText_; }
    const std::shared_ptr<plat::Sprite>& instruction() const { return instruction_; }
    // The in-use badges shown now.
    int shownUseBadges() const;

private:
    void initialize() override;
    void buildSlots();
    void buildButtons();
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
    bool isPicked(const std::string& objectId) const;
    bool isMarked(const std::string& objectId) const;
    const plat::Json* upgradeTarget() const;
    double capacity();

    ModuleNetwork& network_;
    plat::SceneManager& scenes_;
    Stats* stats_ = nullptr;
    Description* description_ = nullptr;
    CurrencyBar* assetInfo_ = nullptr;
    UpgradeView* fortify_ = nullptr;
    std::string state_ = "init";
    bool english_ = false;

    std::array<std::shared_ptr<plat::Sprite>, kTabs> tabs_;
    std::array<BagSlot, kPerPage> slots_;
    std::array<std::shared_ptr<plat::Sprite>, kUseBadges> useBadges_;
    std::array<std::shared_ptr<plat::Text>, kPageNumbers> pageNumbers_;
    std::shared_ptr<plat::Sprite> selectFrame_, sellFrame_, leftArrow_, rightArrow_, instruction_;
    std::shared_ptr<plat::Text> countText_;
    BagButtons buttons_;
    plat::LifeToken alive_;
};

// "+N", or "MAX" once the level reaches maxLevel + transcendLevel; "" at 0.
std::string bagLevelBadge(const plat::Json& record);
// The bag's count text: usable items of all slots over the capacity.
std::string bagCountText(int items, double capacity);
// The price of growing a bag of `capacity`, from the stored price rows.
std::optional<double> expansionPrice(const plat::Json& rows, double capacity);

}  // namespace ov

/*
 * Holds the bag's state and ties together its records, its selection and its redraw. run resets
 * tab, page, current item and state, and then calls refresh, which lists the items of the current
 * tab and redraws everything from the members. The setters here change only data, so a caller has
 * to refresh before the change is seen. Records belong to the network's inventory and are looked
 * up again by id when needed, because the selection holds copies.
 */
#include "growth/equip/inventory.h"

#include <algorithm>

#include "growth/common/recordfields.h"
#include "growth/equip/bagparts.h"
#include "growth/items/itemui.h"
#include "growth/stats/stats.h"
#include "online/gateway/module_network.h"
#include "online/records/inventorydb.h"
#include "platform/scene/scene_manager.h"

namespace ov {

using plat::Json;
using namespace bag;

namespace {

constexpr const char* kBattleScene = "scene.playscene.playscene";
constexpr const char* kEventScene = "scene.eventscene";

}  // namespace

// With maxLevel 30 and transcendLevel 4 the limit is 34: level 34 gives "MAX" and level 33 gives
// "+33".
std::string bagLevelBadge(const Json& record) {
    const double level = numberField(record, "level");
    if (level <= 0) return "";
    if (level >= numberField(record, "maxLevel") + numberField(record, "transcendLevel")) return "MAX";
    return "+" + plain(level);
}

std::string bagCountText(int items, double capacity) { return std::to_string(items) + "/" + plain(capacity); }

// Looks for the row whose currentMax equals the capacity exactly; there is no rounding to a nearby
// row. A row with a missing or non-numeric field is passed over. Without a match, or when rows is
// not an array, the result is empty, which callers must tell apart from a price of 0.
std::optional<double> expansionPrice(const Json& rows, double capacity) {
    if (!rows.is_array()) return std::nullopt;
    for (const Json& row : rows) {
        const Json* max = plat::field(row, "currentMax");
        const Json* price = plat::field(row, "needDia");
        if (max && max->is_number() && max->get<double>() == capacity && price && price->is_number()) {
            return price->get<double>();
        }
    }
    return std::nullopt;
}

Inventory::Inventory(GameContext& context, ModuleNetwork& network, plat::SceneManager& scenes)
    : UIBase(context, inventorySheet()),
      network_(network),
      scenes_(scenes) {}

Inventory::~Inventory() = default;

void Inventory::initialize(Stats* stats, Description* description, CurrencyBar* assetInfo, UpgradeView* fortify) {
    // The panels are stored as plain pointers and not owned, so they must outlive the refreshes
    // that use them. They are taken over on each call, even when the display parts exist already.
    // Null is allowed, as refresh and applyState test each one.
    stats_ = stats;
    description_ = description;
    assetInfo_ = assetInfo;
    fortify_ = fortify;
    initialize();
}

void Inventory::initialize() {
    // Keeps a second call from building a second set of sprites and listeners.
    if (uiinitialized()) return;
    UIBase::initialize();
    english_ = network_.getLanguage() == kLanguageEnglish;
    widgets_.build(*this, alive_);
}

void Inventory::run() {
    currentTab_ = 1;
    currentPage_ = 1;
    // Each showing starts with nothing selected.
    selection_.setCurrentItemData(Json());
    setState("init");
    refresh();
}

const Json* Inventory::currentItem() const {
    const Json& current = selection_.currentItemData();
    return current.is_object() ? &current : nullptr;
}

void Inventory::setCurrentItem(const Json& record) { selection_.setCurrentItemData(record); }

void Inventory::setState(const std::string& state) {
    // Only "init" drops the sale marks; the stats panel's worn-slot tap keeps
    // them, and a sale sends only what is still free when it is confirmed.
    if (state == "init") {
        // takeMarks empties the selection's list and the loop then clears the flag on the bag's
        // own records, so the two stay in step. An item that has left the bag since it was marked
        // has no record and is skipped.
        for (const Json& item : selection_.takeMarks()) {
            if (Json* r = record(idOf(item))) (*r)["sell"] = false;
        }
    }
    state_ = state;
}

Json* Inventory::record(const std::string& objectId) {
    if (objectId.empty()) return nullptr;
    return network_.inventory().getItemByIDX(objectId);
}

double Inventory::capacity() { return numberField(network_.getChar(), "maxInventoryCount"); }

// Paging works on this list, so page counts and item positions follow the state. While a transcend
// waits for materials, only those getTranscendMaterials returns for the target are listed.
Json Inventory::listedItems() {
    Json items = network_.inventory().getTabItems(currentTab_);
    const Json& target = selection_.transcendTargetItemData();
    if (state_ == "transcendwait" && target.is_object()) {
        return InventoryDb::getTranscendMaterials(items, target);
    }
    return items;
}

// The order matters: refreshInventory works out lastPage_ and settles currentPage_, which the
// arrows and numbers then read.
void Inventory::refresh() {
    refreshTab();
    refreshInventory();
    refreshArrow();
    refreshNumbers();
    if (assetInfo_) assetInfo_->refresh();
    applyState();
    widgets_.countText()->setText(
        bagCountText(static_cast<int>(network_.inventory().getCharInven().size()), capacity()));
    // The expand button goes away only when the capacity is exactly 500.
    widgets_.buttons().expand->setVisible(capacity() != kBagCap);
    if (stats_) stats_->refresh();
}

void Inventory::selectItemByIdx(const std::string& objectId) {
    const Json* item = record(objectId);
    if (!item) {
        refresh();
        return;
    }
    // The tab must be set before listing, since listedItems reads currentTab_. An item that the
    // current state leaves out of the list has no page, and page 1 is shown instead.
    currentTab_ = intField(*item, "equipSlot", 1);
    const Json listed = listedItems();
    currentPage_ = InventoryDb::getPageByIdx(listed, objectId, kPerPage).value_or(1);
    refresh();
}

void Inventory::sort(int kind) {
    // The names the sort pop-up hands over are orders the bag database does
    // not define, and every refresh lists in the fixed order again.
    network_.inventory().sort(kind == 1 ? "grade" : "element");
}

// Returns to the scene before this one, except when there was none or it was the battle or event
// scene; then the village is opened.
void Inventory::onBack() {
    const std::string previous = scenes_.previousName();
    const bool back = !previous.empty() && previous != kBattleScene && previous != kEventScene;
    network_.ui().gotoScene(back ? previous : kVillageScene);
}

}  // namespace ov

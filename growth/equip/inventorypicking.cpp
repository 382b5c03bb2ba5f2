/*
 * Turns touches on tabs, slots and arrows into changes of page and selection, with state_ deciding
 * what a slot touch means: select an item, pick a material or mark for sale. A picked or marked
 * item is noted twice, as a copy in selection_ and as a "material" or "sell" flag on its record.
 * The two must change together, or the redrawn slots and the order sent later would disagree.
 * startUpgrade() opens the three upgrade modes and empties the picked materials first.
 */
#include "growth/equip/inventory.h"

#include <algorithm>

#include "growth/common/recordfields.h"
#include "growth/equip/bagparts.h"
#include "growth/equip/upgradeview.h"
#include "online/gateway/module_network.h"

namespace ov {

using plat::Json;
using namespace bag;

void Inventory::touchTab(int tab) {
    // Tabs are locked while an upgrade is open, since a switch drops the current item and sets the
    // state back to "init".
    if (state_ == "fortifywait" || state_ == "evolvewait" || state_ == "transcendwait") return;
    currentTab_ = tab;
    selection_.setCurrentItemData(nullptr);
    currentPage_ = 1;
    setState("init");
    refresh();
}

void Inventory::touchSlot(int index) {
    // The record is copied, so the handlers can go on using it after a refresh has filled the slot
    // anew. An empty slot holds no object and is ignored.
    const Json item = widgets_.slot(index).record;
    if (!item.is_object()) return;
    if (state_ == "init" || state_ == "selected") {
        selection_.setCurrentItemData(item);
        setState("selected");
        refresh();
    } else if (state_ == "fortifywait" || state_ == "transcendwait") {
        // The current item follows the touch, but the upgrade target is held separately and stays
        // the same.
        selection_.setCurrentItemData(item);
        touchWhilePicking(item);
    } else if (state_ == "evolvewait") {
        showTextPopup(bagTexts(english_).evolveNoMaterial);
    } else if (state_ == "sellSelect") {
        selection_.setCurrentItemData(item);
        touchWhileSelling(item);
    }
}

void Inventory::pageLeft() {
    currentPage_ = std::max(1, currentPage_ - 1);
    refresh();
}

void Inventory::pageRight() {
    // The outer max keeps the page at 1 even if lastPage_ is 0: min(0, 2) gives 0, which is raised
    // to 1. On page 3 of 3, min(3, 4) stays at 3.
    currentPage_ = std::max(1, std::min(lastPage_, currentPage_ + 1));
    refresh();
}

// Toggles one material. The order of the tests matters: unpicking comes before the two limits, so
// a full set can still be made smaller.
void Inventory::touchWhilePicking(const Json& item) {
    const BagTexts& t = bagTexts(english_);
    const std::string id = idOf(item);
    const Json* target =
        state_ == "transcendwait" ? &selection_.transcendTargetItemData() : &selection_.fortifyTargetItemData();
    if (id == idOf(*target)) return;
    if (worn(item)) {
        showTextPopup(t.materialWorn);
        return;
    }
    if (selection_.isPicked(id)) {
        selection_.unpick(id);
        if (Json* r = record(id)) (*r)["material"] = false;
        refresh();
        return;
    }
    if (static_cast<int>(selection_.materialItems().size()) >= kMaxMaterials) return;
    // The level is counted with the materials picked so far, before the new one. Once that reaches
    // the maximum level plus the allowance, a further one is refused.
    if (state_ == "transcendwait" &&
        numberField(*target, "level") +
                kLevelsPerTranscendMaterial * static_cast<double>(selection_.materialItems().size()) >=
            numberField(*target, "maxLevel") + kTranscendAllowance) {
        showTextPopup(t.noMoreTranscend);
        return;
    }
    Json picked = item;
    picked["material"] = true;
    if (Json* r = record(id)) (*r)["material"] = true;
    selection_.pick(std::move(picked));
    refresh();
}

void Inventory::touchWhileSelling(const Json& item) {
    const BagTexts& t = bagTexts(english_);
    const std::string id = idOf(item);
    // A worn item is passed over without a word here, while picking materials shows a text for it.
    if (worn(item)) return;
    if (selection_.isMarked(id)) {
        selection_.unmark(id);
        if (Json* r = record(id)) (*r)["sell"] = false;
        refresh();
        return;
    }
    auto alive = alive_.watch();
    // The item is captured by value because the question is answered after this call has returned.
    auto mark = [this, alive, item] {
        if (alive) markForSale(item);
    };
    // Quality is tested first, so an item with both quality 5 and grade 5 brings up one question,
    // the legendary one. Below 5 in both, it is marked at once.
    if (intField(item, "quality") >= 5) {
        network_.ui().showStyledYesNoPopup(t.legendarySubject, t.legendaryText, mark, {}, {kLegendaryColour, false});
    } else if (intField(item, "grade") >= 5) {
        network_.ui().showStyledYesNoPopup(t.highGradeSubject, t.highGradeText, mark, {}, {kHighGradeColour, false});
    } else {
        markForSale(item);
    }
}

void Inventory::markForSale(const Json& item) {
    // The question may outlive the sale mode it was asked in.
    if (state_ != "sellSelect" || selection_.isMarked(idOf(item))) return;
    Json marked = item;
    marked["sell"] = true;
    if (Json* r = record(idOf(item))) (*r)["sell"] = true;
    selection_.mark(std::move(marked));
    refresh();
}

void Inventory::startUpgrade(const std::string& state) {
    setState(state);
    const Json& current = selection_.currentItemData();
    // The fortify target is set in all three modes, the transcend target only when transcending.
    // touchWhilePicking() reads the one that fits the state.
    selection_.setFortifyTarget(current);
    selection_.setTranscendTarget(state == "transcendwait" ? current : Json());
    clearMaterials();
    refresh();
    if (fortify_) fortify_->takeBackKey();
}

void Inventory::onFortify() { startUpgrade("fortifywait"); }

void Inventory::onEvolve() { startUpgrade("evolvewait"); }

void Inventory::onTranscend() { startUpgrade("transcendwait"); }

// Lowers the flags on the records of the materials handed over by takeMaterials(). One whose
// record is gone is skipped.
void Inventory::clearMaterials() {
    for (const Json& m : selection_.takeMaterials()) {
        if (Json* r = record(idOf(m))) (*r)["material"] = false;
    }
}

}  // namespace ov

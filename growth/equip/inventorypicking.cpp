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
    if (state_ == "fortifywait" || state_ == "evolvewait" || state_ == "transcendwait") return;
    currentTab = tab;
    currentItemData = nullptr;
    currentPage = 1;
    setState("init");
    refresh();
}

void Inventory::touchSlot(int index) {
    const Json item = slots_[static_cast<std::size_t>(index)].record;
    if (!item.is_object()) return;
    if (state_ == "init" || state_ == "selected") {
        currentItemData = item;
        setState("selected");
        refresh();
    } else if (state_ == "fortifywait" || state_ == "transcendwait") {
        currentItemData = item;
        touchWhilePicking(item);
    } else if (state_ == "evolvewait") {
        showTextPopup(bagTexts(english_).evolveNoMaterial);
    } else if (state_ == "sellSelect") {
        currentItemData = item;
        touchWhileSelling(item);
    }
}

void Inventory::pageLeft() {
    currentPage = std::max(1, currentPage - 1);
    refresh();
}

void Inventory::pageRight() {
    currentPage = std::max(1, std::min(lastPage, currentPage + 1));
    refresh();
}

void Inventory::touchWhilePicking(const Json& item) {
    const BagTexts& t = bagTexts(english_);
    const std::string id = idOf(item);
    const Json* target = state_ == "transcendwait" ? &transcendTargetItemData : &fortifyTargetItemData;
    if (id == idOf(*target)) return;
    if (worn(item)) {
        showTextPopup(t.materialWorn);
        return;
    }
    if (isPicked(id)) {
        removeById(materialItems, id);
        if (Json* r = record(id)) (*r)["material"] = false;
        refresh();
        return;
    }
    if (static_cast<int>(materialItems.size()) >= kMaxMaterials) return;
    if (state_ == "transcendwait" &&
        numberField(*target, "level") + kLevelsPerTranscendMaterial * static_cast<double>(materialItems.size()) >=
            numberField(*target, "maxLevel") + kTranscendAllowance) {
        showTextPopup(t.noMoreTranscend);
        return;
    }
    Json picked = item;
    picked["material"] = true;
    if (Json* r = record(id)) (*r)["material"] = true;
    materialItems.push_back(std::move(picked));
    refresh();
}

void Inventory::touchWhileSelling(const Json& item) {
    const BagTexts& t = bagTexts(english_);
    const std::string id = idOf(item);
    if (worn(item)) return;
    if (isMarked(id)) {
        removeById(sellItems, id);
        if (Json* r = record(id)) (*r)["sell"] = false;
        refresh();
        return;
    }
    auto alive = alive_.watch();
    auto mark = [this, alive, item] {
        if (alive) markForSale(item);
    };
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
    if (state_ != "sellSelect" || isMarked(idOf(item))) return;
    Json marked = item;
    marked["sell"] = true;
    if (Json* r = record(idOf(item))) (*r)["sell"] = true;
    sellItems.push_back(std::move(marked));
    refresh();
}

void Inventory::startUpgrade(const std::string& state) {
    setState(state);
    fortifyTargetItemData = currentItemData;
    transcendTargetItemData = state == "transcendwait" ? currentItemData : Json();
    clearMaterials();
    refresh();
    if (fortify_) fortify_->takeBackKey();
}

void Inventory::onFortify() { startUpgrade("fortifywait"); }

void Inventory::onEvolve() { startUpgrade("evolvewait"); }

void Inventory::onTranscend() { startUpgrade("transcendwait"); }

void Inventory::clearMaterials() {
    for (const Json& m : materialItems) {
        if (Json* r = record(idOf(m))) (*r)["material"] = false;
    }
    materialItems.clear();
}

}  // namespace ov

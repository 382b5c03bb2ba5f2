#include "growth/equip/inventory.h"

#include <algorithm>

#include "growth/common/recordfields.h"
#include "growth/equip/bagparts.h"
#include "growth/equip/upgradeview.h"
#include "growth/items/description.h"
#include "growth/items/itemui.h"
#include "growth/stats/stats.h"
#include "online/gateway/module_network.h"
#include "online/records/inventorydb.h"
#include "platform/storage/file_name.h"

namespace ov {

using plat::Json;
using namespace bag;

void Inventory::refreshTab() {
    const bool waiting = state_ == "fortifywait" || state_ == "evolvewait" || state_ == "transcendwait";
    const int currentSlot = intField(currentItemData, "equipSlot");
    for (int t = 1; t <= kTabs; ++t) {
        auto& tab = tabs_[static_cast<std::size_t>(t - 1)];
        setImage(*tab, std::string("bg_tap_") + kTabNames[t - 1] + "_kr_" + (t == currentTab ? "press" : "out"));
        tab->setVisible(!waiting || t == currentSlot);
    }
}

void Inventory::refreshInventory() {
    const Json listed = listedItems();
    const int n = static_cast<int>(listed.size());
    lastPage = n == 0 ? 0 : (n - 1) / kPerPage + 1;
    Json pageState = {{"currentPage", currentPage}};
    const Json page = InventoryDb::getPageItems(listed, currentPage, kPerPage, pageState);
    currentPage = pageState["currentPage"].get<int>();

    selectFrame_->setVisible(false);
    sellFrame_->setVisible(false);
    for (auto& badge : useBadges_) badge->setVisible(false);
    const std::string current = idOf(currentItemData);
    const std::string target = upgradeTarget() ? idOf(*upgradeTarget()) : "";
    int badgesUsed = 0;
    for (int i = 0; i < kPerPage; ++i) {
        BagSlot& s = slots_[static_cast<std::size_t>(i)];
        for (const auto& part : {s.check, s.qualityFrame, s.grade, s.element}) part->setVisible(false);
        s.badge->setVisible(false);
        if (i >= static_cast<int>(page.size())) {
            s.group->setVisible(false);
            s.record = nullptr;
            continue;
        }
        const Json& item = page[static_cast<std::size_t>(i)];
        s.record = item;
        s.group->setVisible(true);
        drawSlot(s, item, worn(item) || state_ == "evolvewait", badgesUsed);
        const std::string id = idOf(item);
        const bool picking = state_ == "fortifywait" || state_ == "transcendwait";
        if (picking && (id == target || isPicked(id))) {
            setImage(*s.check, id == target ? "icon_consolidation_main" : "icon_consolidation_sub");
            s.check->setVisible(true);
        } else if (state_ == "sellSelect" && isMarked(id)) {
            setImage(*s.check, "icon_sell");
            s.check->setVisible(true);
        }
        if (!current.empty() && id == current) {
            const plat::Point at = slotPosition(i);
            if (state_ == "selected" || picking) {
                selectFrame_->setPosition(at.x, at.y);
                selectFrame_->setVisible(true);
                selectFrame_->toFront();
            } else if (state_ == "sellSelect") {
                sellFrame_->setPosition(at.x, at.y);
                sellFrame_->setVisible(true);
                sellFrame_->toFront();
            }
        }
    }
}

void Inventory::drawSlot(BagSlot& s, const Json& item, bool grey, int& badgesUsed) {
    setIcon(*s.picture, slotPlaceholder(intField(item, "equipSlot")));
    const std::string image = textField(item, "imageFile");
    if (plat::isBareName(image)) setIcon(*s.picture, image);
    const std::string quality = qualityFrame(intField(item, "quality"));
    if (!quality.empty()) {
        setImage(*s.qualityFrame, quality);
        s.qualityFrame->setVisible(true);
    }
    const std::string grade = gradeIconFrame(intField(item, "grade"));
    if (!grade.empty()) {
        setImage(*s.grade, grade);
        s.grade->setVisible(true);
    }
    const std::string element = elementFrame(intField(item, "element"));
    if (!element.empty()) {
        setImage(*s.element, element);
        s.element->setVisible(true);
    }
    const std::string badge = bagLevelBadge(item);
    if (!badge.empty()) {
        s.badge->setText(badge);
        s.badge->setVisible(true);
    }
    const plat::FilterKind filter = grey ? plat::FilterKind::Grayscale : plat::FilterKind::None;
    for (const auto& part : {s.box, s.picture, s.qualityFrame, s.grade, s.element}) part->setFilter(filter);
    s.group->setAlpha(grey ? 0.5 : 1);
    if (worn(item) && badgesUsed < kUseBadges) {
        auto& use = useBadges_[static_cast<std::size_t>(badgesUsed++)];
        use->setPosition(s.group->x(), s.group->y() + 30);
        use->setVisible(true);
        use->toFront();
    }
}

int Inventory::shownUseBadges() const {
    return static_cast<int>(
        std::count_if(useBadges_.begin(), useBadges_.end(), [](const auto& b) { return b->isVisible(); }));
}

void Inventory::refreshArrow() {
    leftArrow_->setVisible(currentPage > 1);
    rightArrow_->setVisible(lastPage > 0 && currentPage < lastPage);
}

void Inventory::refreshNumbers() {
    for (int i = 0; i < kPageNumbers; ++i) {
        const int number = currentPage - 2 + i;
        auto& text = pageNumbers_[static_cast<std::size_t>(i)];
        text->setVisible(number >= 1 && number <= lastPage);
        text->setText(std::to_string(number));
        const int shade = i == 2 ? 255 : 150;
        text->setFillColor(plat::Color::rgb255(shade, shade, shade));
    }
}

void Inventory::applyState() {
    const std::string& s = state_;
    const bool picking = s == "fortifywait" || s == "transcendwait";
    const bool upgrading = picking || s == "evolvewait";
    if (stats_) {
        if (upgrading) stats_->hide();
        else stats_->show();
    }
    if (fortify_) {
        fortify_->setShown(upgrading);
        if (upgrading) {
            std::vector<std::string> ids;
            for (const Json& m : materialItems) ids.push_back(idOf(m));
            fortify_->refresh(upgradeTarget() ? idOf(*upgradeTarget()) : "", ids);
        }
    }
    if (description_) {
        if (s == "init" || !currentItemData.is_object()) description_->hideDescription();
        else description_->showDescription(&currentItemData);
    }
    instruction_->setVisible(picking);
    buttons_.back->setVisible(!upgrading);
    buttons_.sell->setVisible(s == "init" || s == "selected");
    buttons_.sellCancel->setVisible(s == "sellSelect");
    buttons_.sellConfirm->setVisible(s == "sellSelect" && !sellItems.empty());
    for (const auto& b : {buttons_.equip, buttons_.unequip, buttons_.fortify, buttons_.evolve, buttons_.transcend}) {
        b->setVisible(false);
    }
    if (s == "selected") applyUpgradeButtons();
}

void Inventory::applyUpgradeButtons() {
    if (!currentItemData.is_object()) return;
    const Json& item = currentItemData;
    const int hero = network_.getCurrentCharacter();
    if (worn(item) && intField(item, "using") != hero) return;
    const double level = numberField(item, "level"), maxLevel = numberField(item, "maxLevel");
    if (level == maxLevel + numberField(item, "transcendLevel")) {
        if (intField(item, "grade") < network_.progress().getMaxGrade()) buttons_.evolve->setVisible(true);
        else if (level < maxLevel + kTranscendAllowance) buttons_.transcend->setVisible(true);
    } else {
        buttons_.fortify->setVisible(true);
    }
    if (worn(item)) {
        buttons_.unequip->setVisible(true);
        return;
    }
    const int limit = intField(item, "charLimit");
    if (limit == InventoryDb::kAnyCharacter || limit == hero) buttons_.equip->setVisible(true);
}

}  // namespace ov

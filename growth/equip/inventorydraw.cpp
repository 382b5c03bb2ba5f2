/*
 * Redraws the bag from its state, selection and records. refreshInventory pages the listed items
 * and fills the ten slots through drawSlot, after which the arrows and numbers follow from the
 * page values it stored. applyState decides by the state's name which neighbouring panels and
 * buttons show, and leaves the choice for a selected item to applyUpgradeButtons. Parts are mostly
 * hidden first and then shown where they apply, so nothing is left over from the previous drawing.
 */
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

// While an upgrade waits, only the tab of the current item's slot stays visible.
void Inventory::refreshTab() {
    const bool waiting = state_ == "fortifywait" || state_ == "evolvewait" || state_ == "transcendwait";
    const int currentSlot = intField(selection_.currentItemData(), "equipSlot");
    for (int t = 1; t <= kTabs; ++t) {
        const auto& tab = widgets_.tab(t);
        setImage(*tab, std::string("bg_tap_") + kTabNames[t - 1] + "_kr_" + (t == currentTab_ ? "press" : "out"));
        tab->setVisible(!waiting || t == currentSlot);
    }
}

void Inventory::refreshInventory() {
    const Json listed = listedItems();
    const int n = static_cast<int>(listed.size());
    // Rounds up to whole pages: 10 items make 1 page, 11 make 2, and an empty list gives 0.
    lastPage_ = n == 0 ? 0 : (n - 1) / kPerPage + 1;
    Json pageState = {{"currentPage", currentPage_}};
    const Json page = InventoryDb::getPageItems(listed, currentPage_, kPerPage, pageState);
    // The page is read back because getPageItems receives pageState to work on and may settle on
    // another page than the one asked for, for instance after the list has become shorter.
    currentPage_ = pageState["currentPage"].get<int>();

    widgets_.selectFrame()->setVisible(false);
    widgets_.sellFrame()->setVisible(false);
    for (int b = 0; b < kUseBadges; ++b) widgets_.useBadge(b)->setVisible(false);
    const std::string current = idOf(selection_.currentItemData());
    const std::string target = selection_.upgradeTarget() ? idOf(*selection_.upgradeTarget()) : "";
    int badgesUsed = 0;
    for (int i = 0; i < kPerPage; ++i) {
        BagSlot& s = widgets_.slot(i);
        // drawSlot only ever shows these parts, so they are hidden here first. Otherwise an item
        // without a grade or element picture would keep the one of the item drawn before it.
        for (const auto& part : {s.check, s.qualityFrame, s.grade, s.element}) part->setVisible(false);
        s.badge->setVisible(false);
        if (i >= static_cast<int>(page.size())) {
            s.group->setVisible(false);
            // An unused slot must forget its item, or its record would still name the one from an
            // earlier page.
            s.record = nullptr;
            continue;
        }
        const Json& item = page[static_cast<std::size_t>(i)];
        s.record = item;
        s.group->setVisible(true);
        // Worn items are greyed, and in "evolvewait" the whole page is, as no materials are picked
        // in that state.
        drawSlot(s, item, worn(item) || state_ == "evolvewait", badgesUsed);
        const std::string id = idOf(item);
        const bool picking = state_ == "fortifywait" || state_ == "transcendwait";
        // The target is tested first when the picture is chosen, so it gets the main mark even if
        // its id were also among the materials.
        if (picking && (id == target || selection_.isPicked(id))) {
            setImage(*s.check, id == target ? "icon_consolidation_main" : "icon_consolidation_sub");
            s.check->setVisible(true);
        } else if (state_ == "sellSelect" && selection_.isMarked(id)) {
            setImage(*s.check, "icon_sell");
            s.check->setVisible(true);
        }
        // The test for an empty id keeps a record without an id from matching when nothing is
        // current. At most one of the two frames shows, depending on the state; in "init" and
        // "evolvewait" neither does.
        if (!current.empty() && id == current) {
            const plat::Point at = slotPosition(i);
            if (state_ == "selected" || picking) {
                widgets_.selectFrame()->setPosition(at.x, at.y);
                widgets_.selectFrame()->setVisible(true);
                widgets_.selectFrame()->toFront();
            } else if (state_ == "sellSelect") {
                widgets_.sellFrame()->setPosition(at.x, at.y);
                widgets_.sellFrame()->setVisible(true);
                widgets_.sellFrame()->toFront();
            }
        }
    }
}

void Inventory::drawSlot(BagSlot& s, const Json& item, bool grey, int& badgesUsed) {
    // The slot's placeholder is set first, so an item whose image name fails isBareName shows that
    // and not the picture of the previous item.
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
    // The filter is set on every call, also to None, because slots are reused and a grey one must
    // regain its colours on the next page.
    for (const auto& part : {s.box, s.picture, s.qualityFrame, s.grade, s.element}) part->setFilter(filter);
    s.group->setAlpha(grey ? 0.5 : 1);
    // badgesUsed runs on across the slots of a page, so each worn item takes the next badge from
    // the shared set. The badge is not part of the slot's group: it has to copy the group's
    // position, 30 lower, and it keeps its full strength when the group is faded.
    if (worn(item) && badgesUsed < kUseBadges) {
        const auto& use = widgets_.useBadge(badgesUsed++);
        use->setPosition(s.group->x(), s.group->y() + 30);
        use->setVisible(true);
        use->toFront();
    }
}

// Needs the page values from refreshInventory. With an empty list lastPage_ is 0 and the right
// arrow stays hidden.
void Inventory::refreshArrow() {
    widgets_.leftArrow()->setVisible(currentPage_ > 1);
    widgets_.rightArrow()->setVisible(lastPage_ > 0 && currentPage_ < lastPage_);
}

void Inventory::refreshNumbers() {
    for (int i = 0; i < kPageNumbers; ++i) {
        // The numbers form a window with the current page in the middle: on page 4 of 5 they are
        // 2, 3, 4, 5 and 6, and the 6 is hidden. On page 1 the first two would be -1 and 0 and are
        // hidden as well. The middle one is white, the others grey.
        const int number = currentPage_ - 2 + i;
        const auto& text = widgets_.pageNumber(i);
        text->setVisible(number >= 1 && number <= lastPage_);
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
        // The upgrade panel takes the stats panel's place in the three waiting states. It is given
        // ids rather than records, with an empty target id when no target is set.
        fortify_->setShown(upgrading);
        if (upgrading) {
            std::vector<std::string> ids;
            for (const Json& m : selection_.materialItems()) ids.push_back(idOf(m));
            fortify_->refresh(selection_.upgradeTarget() ? idOf(*selection_.upgradeTarget()) : "", ids);
        }
    }
    if (description_) {
        // The description needs a current item, and "init" hides it even if one is still set.
        if (s == "init" || !selection_.currentItemData().is_object()) description_->hideDescription();
        else description_->showDescription(&selection_.currentItemData());
    }
    widgets_.instruction()->setVisible(picking);
    widgets_.buttons().back->setVisible(!upgrading);
    widgets_.buttons().sell->setVisible(s == "init" || s == "selected");
    widgets_.buttons().sellCancel->setVisible(s == "sellSelect");
    // Confirming a sale is offered only once at least one item is marked; cancelling is possible
    // from the start.
    widgets_.buttons().sellConfirm->setVisible(s == "sellSelect" && !selection_.sellItems().empty());
    // All five are hidden first, so applyUpgradeButtons only has to show those that apply, and in
    // states other than "selected" none of them appears.
    for (const auto& b : {widgets_.buttons().equip, widgets_.buttons().unequip, widgets_.buttons().fortify,
                          widgets_.buttons().evolve, widgets_.buttons().transcend}) {
        b->setVisible(false);
    }
    if (s == "selected") applyUpgradeButtons();
}

void Inventory::applyUpgradeButtons() {
    if (!selection_.currentItemData().is_object()) return;
    const Json& item = selection_.currentItemData();
    const int hero = network_.getCurrentCharacter();
    // An item worn by another hero gets no buttons at all, so it can be neither upgraded nor taken
    // off from here.
    if (worn(item) && intField(item, "using") != hero) return;
    const double level = numberField(item, "level"), maxLevel = numberField(item, "maxLevel");
    // With maxLevel 30 and transcendLevel 4, an item at level 34 is at its limit. Below the
    // highest grade it can evolve; at that grade it can transcend, because 34 is less than 30 +
    // 20. At level 50 with transcendLevel 20 neither is offered. An item at level 33 gets the
    // fortify button.
    if (level == maxLevel + numberField(item, "transcendLevel")) {
        if (intField(item, "grade") < network_.progress().getMaxGrade()) widgets_.buttons().evolve->setVisible(true);
        else if (level < maxLevel + kTranscendAllowance) widgets_.buttons().transcend->setVisible(true);
    } else {
        widgets_.buttons().fortify->setVisible(true);
    }
    if (worn(item)) {
        widgets_.buttons().unequip->setVisible(true);
        return;
    }
    // Equipping is offered only for an item open to any hero or limited to the current one. A worn
    // item never gets here, so equip and unequip, which share a place, are not shown together.
    const int limit = intField(item, "charLimit");
    if (limit == InventoryDb::kAnyCharacter || limit == hero) widgets_.buttons().equip->setVisible(true);
}

}  // namespace ov

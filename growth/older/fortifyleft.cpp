/*
 * Runs the left panel as a small state machine: state_ names the step, and reset redraws the panel
 * for it. An icon touched in the bag moves init to itemTouched, onSelect makes that item the base
 * and opens the choice popup, and fortify sends the base with a stone or a material item to the
 * store, whose answer brings the panel back to init. Picking, selecting and cancelling check
 * state_, set the new one and then call reset, so what is shown and what is allowed stay in step.
 */
#include "growth/older/fortifyleft.h"

#include "core/console.h"
#include "core/functions.h"
#include "core/globals.h"
#include "growth/common/recordfields.h"
#include "growth/common/textrequest.h"
#include "growth/older/selectfortifypopup.h"
#include "online/gateway/module_network.h"
#include "platform/runtime/runtime.h"

namespace ov {

namespace {

using plat::Json;

// The names serve both as row labels and as the keys given to olderStatText, so changing one for
// display also changes which stat is read.
const char* const kRowNames[FortifyLeft::kRows] = {"hp", "mp", "attack", "defense", "autoGuard", "criticalRate"};
constexpr double kLeftX = 110, kRightX = 330, kSlotY = 170, kRowsTop = 300, kRowGap = 28, kRateY = 250;

std::string secOf(const Json& item) { return item.is_object() ? plat::toText(item.value("itemSec", Json(""))) : ""; }

}  // namespace

SheetFields equipFortifySheet() {
    SheetFields fields;
    fields.imageSheet = "images/ui/inventoryscene/equipfortify.png";
    fields.imageSheetLua = "imageAtlases.equipfortify";
    return fields;
}

FortifyLeft::FortifyLeft(GameContext& context, ModuleNetwork& network, FortifyStore& store,
                         std::unique_ptr<FortifySuccessView> successPopup, FortifyLevelTable table)
    : UIBase(context, equipFortifySheet()),
      network_(network),
      store_(store),
      successPopup_(std::move(successPopup)),
      table_(std::move(table)) {}

// The tween runs in the app's list, not in this panel, so it is stopped here before the panel goes
// away.
FortifyLeft::~FortifyLeft() { context().app().tweens().cancel(rateDrop_); }

void FortifyLeft::initialize(FortifyBag& inventory) {
    // Stored before the build, because choice_ is initialized only if the bag is already known.
    // The bag is not owned and must outlive its use here.
    inventory_ = &inventory;
    initialize();
}

void FortifyLeft::initialize() {
    if (uiinitialized()) return;
    UIBase::initialize();
    auto alive = alive_.watch();
    const std::string font = context().mainFont();
    subject_ = newImage("img_fortify_subject");
    subject_->setPosition(220, 80);
    for (auto* slot : {&left_, &right_}) {
        const double x = slot == &left_ ? kLeftX : kRightX;
        slot->frame = newImage("img_plus");
        slot->icon = newIcon("sword_dummy");
        slot->label = newImage("text_list_sellect");
        slot->badge = newText(textRequest(x - 30, kSlotY + 36, font, 16, Rgb{255, 255, 255}));
        for (const auto& part : {slot->frame, slot->icon}) part->setPosition(x, kSlotY);
        slot->label->setPosition(x, kSlotY + 60);
    }
    for (int i = 0; i < kRows; ++i) {
        // Rows go down from 300 in steps of 28, which puts the sixth at 440.
        const double y = kRowsTop + i * kRowGap;
        newText(textRequest(40, y, font, 16, Rgb{200, 200, 200}, kRowNames[i]));
        auto current = newText(textRequest(220, y, font, 16, Rgb{255, 255, 255}));
        current->setAlpha(0.6);
        currents_[static_cast<std::size_t>(i)] = current;
        nexts_[static_cast<std::size_t>(i)] = newText(textRequest(340, y, font, 16, Rgb{130, 201, 255}));
    }
    rateGroup_ = newGroup();
    auto rateBg = newImage("img_successrate");
    rateGroup_->insert(rateBg);
    rateText_ = newText(textRequest(40, 0, font, 20, Rgb{255, 230, 120}));
    rateGroup_->insert(rateText_);
    rateGroup_->setPosition(220, kRateY);
    auto button = [&](const char* name, double x, double y, void (FortifyLeft::*press)()) {
        auto b = newButton({std::string("btn_old_") + name + "_out",
                            std::string("btn_old_") + name + "_press",
                            [this, alive, press] {
                                if (alive) (this->*press)();
                            },
                            {}});
        b->setPosition(x, y);
        return b;
    };
    back_ = button("back", 60, 590, &FortifyLeft::onBack);
    cancel_ = button("cancel", 170, 590, &FortifyLeft::onCancel);
    select_ = button("select", 330, 590, &FortifyLeft::onSelect);
    // Shares its place with select_; reset shows at most one of the two.
    fortify_ = button("fortify", 330, 590, &FortifyLeft::fortify);
    goldIcon_ = newImage("icon_old_gold");
    goldIcon_->setPosition(290, 540);
    priceText_ = newText(textRequest(310, 540, font, 18, Rgb{255, 255, 255}));
    priceText_->setAnchorX(0);
    fail_ = newImage("text_consolidationfail");
    fail_->setPosition(220, 300);
    fail_->setVisible(false);
    choice_ = std::make_shared<SelectFortifyPopup>(context(), network_, store_);
    if (inventory_) choice_->initialize(*this, *inventory_);
    removes.push_back(choice_);
    if (successPopup_) {
        successPopup_->initialize();
        // The background goes in first so that it lies beneath the popup's own group.
        display_obj()->insert(successPopup_->bgGroup());
        display_obj()->insert(successPopup_->display_obj());
    }
}

void FortifyLeft::run() {
    state_ = "init";
    reset();
    if (successPopup_) successPopup_->run();
}

void FortifyLeft::showItem(OlderSlot& slot, const Json& item) {
    setImage(*slot.frame, "img_plusbox");
    setIcon(*slot.icon, textField(item, "fileName"));
    slot.icon->setVisible(true);
    const int level = intField(item, "itemLevel");
    slot.badge->setText("+" + std::to_string(level));
    slot.badge->setVisible(level >= 1);
}

void FortifyLeft::emptySlot(OlderSlot& slot, const char* label) {
    setImage(*slot.frame, "img_plus");
    slot.icon->setVisible(false);
    slot.badge->setVisible(false);
    slot.label->setVisible(label != nullptr);
    if (label) setImage(*slot.label, label);
}

void FortifyLeft::showStats(const Json* item) {
    const Json withNext = item ? table_.withNextValues(*item) : Json();
    for (int i = 0; i < kRows; ++i) {
        currents_[static_cast<std::size_t>(i)]->setVisible(item != nullptr);
        nexts_[static_cast<std::size_t>(i)]->setVisible(item != nullptr);
        if (!item) continue;
        currents_[static_cast<std::size_t>(i)]->setText(olderStatText(*item, kRowNames[i]));
        nexts_[static_cast<std::size_t>(i)]->setText(olderStatText(withNext, kRowNames[i], "next"));
    }
}

void FortifyLeft::showRate(double rate) {
    rateText_->setText(plat::numberToText(rate) + "%");
    // The drop plays only when the rate appears; a change of material while it shows swaps just
    // the number.
    if (rateGroup_->isVisible()) return;
    rateGroup_->setVisible(true);
    auto& tweens = context().app().tweens();
    tweens.cancel(rateDrop_);
    // The tween starts at the given y and ends at the present one, so the group must be back at
    // its resting place first: a cancelled tween could have left it partway.
    rateGroup_->setY(kRateY);
    plat::TweenParams drop;
    drop.values[plat::TweenProperty::Y] = kRateY - kRateDrop;
    drop.time = kRateDropMs;
    rateDrop_ = tweens.from(scope(), rateGroup_, drop);
}

void FortifyLeft::showPrice(bool visible) {
    // Once a base is chosen the price is its price; before that the touched item stands in.
    const Json& item = baseItem_.is_object() ? baseItem_ : currentItem_;
    priceText_->setText(comma_value(table_.price(item)));
    priceText_->setVisible(visible);
    goldIcon_->setVisible(visible);
}

// Hides what depends on the state, then lets one branch show its own parts. The branches after
// itemTouched do not redraw the left slot or the stat rows but rely on what itemTouched drew, so a
// new path into them has to pass through it.
void FortifyLeft::reset() {
    initialize();
    subject_->setVisible(false);
    for (const auto& b : {cancel_, select_, fortify_}) b->setVisible(false);
    showPrice(false);
    // These two states keep the rate group up, so going from one material to another does not
    // replay the drop.
    const bool rate = state_ == "selectedStone" || state_ == "selectedEquipItemTouched";
    if (!rate) rateGroup_->setVisible(false);
    if (state_ == "init") {
        emptySlot(left_, "text_list_sellect");
        emptySlot(right_, "text_list_sellect");
        showStats(nullptr);
        if (inventory_) inventory_->setFortifyItem(std::nullopt);
    } else if (state_ == "itemTouched") {
        showItem(left_, currentItem_);
        setImage(*left_.label, "text_list_change");
        left_.label->setVisible(true);
        emptySlot(right_, "text_list_sellect");
        showStats(&currentItem_);
        select_->setVisible(true);
        if (inventory_) inventory_->setFortifyItem(std::nullopt);
    } else if (state_ == "selectedBase") {
        subject_->setVisible(true);
        emptySlot(right_, "text_list_sellect");
        choice_->showPopup(1);
        stoneNeeded_ = table_.stonesNeeded(baseItem_);
        if (inventory_) {
            inventory_->setFortifyItem(secOf(baseItem_));
            inventory_->refreshTab();
        }
    } else if (state_ == "selectedStone") {
        setImage(*right_.frame, "img_plusbox");
        setIcon(*right_.icon, "shop_item_n_enchantgem");
        right_.icon->setVisible(true);
        right_.label->setVisible(false);
        right_.badge->setVisible(false);
        // A stone's rate depends on the base alone; a material's depends on the chosen item too.
        showRate(table_.stoneRate(baseItem_));
        cancel_->setVisible(true);
        fortify_->setVisible(true);
        showPrice(true);
    } else if (state_ == "selectedEquip") {
        // No rate, price or fortify button yet: they wait until a material is touched.
        emptySlot(right_, "text_list_sellect");
        cancel_->setVisible(true);
        showPrice(false);
    } else if (state_ == "selectedEquipItemTouched") {
        showItem(right_, materialItem_);
        right_.label->setVisible(false);
        showRate(table_.materialRate(baseItem_, materialItem_));
        cancel_->setVisible(true);
        fortify_->setVisible(true);
        showPrice(true);
    }
}

void FortifyLeft::onSelectIcon(const Json& item) {
    // A touch during a request could change the items its answer is about, so it is dropped.
    if (pending_) return;
    if (state_ == "init" || state_ == "itemTouched") {
        currentItem_ = item;
        state_ = "itemTouched";
        reset();
    } else if (state_ == "selectedEquip" || state_ == "selectedEquipItemTouched") {
        // The base cannot be its own material.
        if (secOf(item) == secOf(baseItem_)) return;
        materialItem_ = item;
        state_ = "selectedEquipItemTouched";
        reset();
    }
}

void FortifyLeft::onSelect() {
    if (state_ != "itemTouched") return;
    // An item at its cap, say level 10 of 10, is refused and the state stays itemTouched, so
    // another can be picked.
    if (intField(currentItem_, "itemLevel") >= intField(currentItem_, "maxEnchantLevel")) {
        network_.ui().showPopup("", kAtCap, {});
        return;
    }
    baseItem_ = currentItem_;
    materialItem_ = nullptr;
    state_ = "selectedBase";
    reset();
}

void FortifyLeft::onCancel() {
    if (state_ != "selectedStone" && state_ != "selectedEquip" && state_ != "selectedEquipItemTouched") return;
    state_ = "init";
    reset();
}

void FortifyLeft::fortify() {
    if (pending_ || (state_ != "selectedStone" && state_ != "selectedEquipItemTouched")) return;
    // No material tells the store that a stone is used.
    const std::optional<std::string> material =
        state_ == "selectedEquipItemTouched" ? std::optional<std::string>(secOf(materialItem_)) : std::nullopt;
    // One answer per press: further presses wait for it.
    pending_ = true;
    auto alive = alive_.watch();
    // pending_ has to be set before this call: a store may answer inside it, and setting it
    // afterwards would then lock the panel. The token covers an answer that comes when the panel
    // is gone.
    store_.fortifyItem(secOf(baseItem_), material, [this, alive](bool success) {
        if (!alive) return;
        pending_ = false;
        state_ = "init";
        reset();
        if (inventory_) inventory_->refreshTab();
        if (success) {
            // reset leaves currentItem_ alone, so this is still the item that was chosen as the
            // base.
            if (successPopup_) successPopup_->showPopup(currentItem_);
            return;
        }
        // The picture stays up until the popup's callback runs.
        fail_->setVisible(true);
        network_.ui().showPopup("", kLost, [this, alive] {
            if (alive) fail_->setVisible(false);
        });
    });
}

void FortifyLeft::onBack() { network_.ui().gotoScene(kShopScene); }

void FortifyLeft::removeAll() {
    // The success popup is not in removes, so it is taken down by hand, ahead of the base class's
    // own cleanup.
    if (successPopup_) successPopup_->removeAll();
    UIBase::removeAll();
}

}  // namespace ov

/*
 * Drives the left half of the fortify screen, where an item is levelled with materials, evolved to
 * the next grade or transcended. refresh copies the target and the picked materials out of the
 * inventory, and the bag's state string then decides whether the picking view or the evolve view
 * is drawn from a locally computed preview. A press checks what it can see, sends ids to the
 * backend, and the reply handler reads the item again by its id, updates the bag's selection and
 * moves the bag to its next state. The parts are built once and hidden; the later methods only
 * switch, fill and pulse them. Timers and callbacks carry a life token that they test before they
 * touch the panel.
 */
#include "growth/upgrade/fortify.h"

#include <cmath>

#include "core/functions.h"
#include "core/gateway_view.h"
#include "core/globals.h"
#include "growth/common/recordfields.h"
#include "growth/common/textrequest.h"
#include "growth/equip/inventory.h"
#include "growth/items/equipinfo.h"
#include "growth/items/itemui.h"
#include "growth/items/statlines.h"
#include "growth/upgrade/evolveeff.h"
#include "growth/upgrade/fortifysuccesspopup.h"
#include "online/gateway/module_network.h"
#include "online/records/inventorydb.h"
#include "platform/runtime/runtime.h"

namespace ov {

namespace {

using plat::Json;

// The two tables below fill this by position, so a new text has to go into the same place in both
// of them.
struct UpgradeTexts {
    const char* noMaterial;
    const char* lackSubject;
    const char* lackText;
    const char* transcendNote;
};

const UpgradeTexts kKorean{
    "재료가 없습니다.", "진화재료 부족!",
    "진화의 돌은 요일던전 - 진화의 숲에서\n골드는 모험지역 또는 황금의 연금술로\n얻을 수 있습니다.",
    "※ 초월의 재료로 ORV등급의 동일한 장비\n혹은 초월타피가 필요합니다!"};
const UpgradeTexts kEnglish{"There is no material items.", "Lack of material!",
                            "Evolution Stone drop : Daily Dungeon\nForest of Evolution\nGold can be obtained as an "
                            "adventure area or as a Alchemy of gold",
                            "※ It is necessary to use the same item of ORV grade as Transcend\n or Transcend Taffy!"};

constexpr Rgb kNoteColour{255, 97, 219}, kShortColour{255, 60, 60}, kCountColour{255, 255, 255};
// Layout of the left half of the screen.
constexpr double kIconX = 240, kIconY = 150, kGaugeLeft = 177, kGaugeY = 235, kArrowX = 240, kColumnsTop = 290;
// Slot i sits at x = 80 + 80 * i, so the first three boxes are at 80, 160 and 240.
constexpr double kSlotsLeft = 80, kSlotsY = 470, kSlotGap = 80, kPriceY = 540, kButtonY = 600;

// Anything but an object, such as the null left by a failed lookup, gives "". An id stored as a
// number comes out as text.
std::string idOf(const Json& record) {
    return record.is_object() ? plat::toText(record.value("objectId", Json(""))) : "";
}

// The highest level the item can reach now. Transcending raises it: maxLevel 30 with
// transcendLevel 2 gives 32.
double cap(const Json& item) { return numberField(item, "maxLevel") + numberField(item, "transcendLevel"); }

// Reduces a record to the fields that define one item, skipping those it lacks. Everything else in
// a preview, maxExp included, then comes from fillData and not from the old level or grade.
Json previewRecord(const Json& copy) {
    Json record = Json::object();
    for (const char* key : {"equipNo", "exp", "grade", "level", "objectId", "options", "quality"}) {
        if (copy.contains(key)) record[key] = copy[key];
    }
    return record;
}

// Turns a fill of 0..1 into an x scale, where 1 is the full gauge. An empty gauge keeps 0.001, so
// the picture is never scaled to zero.
double gaugeScale(double fill) {
    const double scale = Fortify::kFullGauge * fill;
    return scale <= 0 ? 0.001 : scale;
}

}  // namespace

// Levels gained count as 100% each, and the sum is rounded to one decimal. With gained 2 and fill
// 0.3456, 2345.6 + 0.5 floors to 2346, which reads "234.6%".
std::string fortifyPercent(int gained, double fill) {
    const double tenths = std::floor((gained + fill) * 1000 + 0.5);
    return plat::numberToText(tenths / 10) + "%";
}

Fortify::Fortify(GameContext& context, ModuleNetwork& network)
    : UIBase(context,
             [] {
                 SheetFields fields;
                 fields.imageSheet = "images/ui/inventoryscene/fortify.png";
                 fields.imageSheetLua = "imageAtlases.fortify";
                 return fields;
             }()),
      network_(network) {}

// Inside a destructor this call reaches Fortify::stop and no override further down. It ends the
// timers and tweens while the members they use still exist.
Fortify::~Fortify() { stop(); }

// Both pointers are borrowed and are stored even when the panel is already built, because the
// build-once check sits in the other overload. assetInfo may be null; refresh tests it.
void Fortify::initialize(Inventory& inventory, CurrencyBar* assetInfo) {
    inventory_ = &inventory;
    assetInfo_ = assetInfo;
    initialize();
}

void Fortify::initialize() {
    // refresh calls this each time, so a second call must not build the parts again.
    if (uiinitialized()) return;
    UIBase::initialize();
    // Read before buildParts, which picks the language of the transcend note from it. The press
    // handlers use the same value for their pop-up texts.
    english_ = network_.getLanguage() == kLanguageEnglish;
    buildParts();
    successPopup_ = std::make_shared<FortifySuccessPopup>(context(), network_);
    successPopup_->initialize();
    removes.push_back(successPopup_);
    numbers_ = std::make_shared<StatLines>(context());
    numbers_->initialize();
    display_obj()->insert(numbers_->display_obj());
    removes.push_back(numbers_);
    numbers2_ = std::make_shared<StatLines>(context());
    numbers2_->initialize();
    display_obj()->insert(numbers2_->display_obj());
    removes.push_back(numbers2_);
    // The panel stays hidden until setShown(true).
    display_obj()->setVisible(false);
}

void Fortify::buildParts() {
    const UpgradeTexts& t = english_ ? kEnglish : kKorean;
    const std::string font = context().mainFont();
    // Copied into each listener below, which tests it before it uses `this`.
    auto alive = alive_.watch();
    newImage("bg_fortify_panel")->setPosition(240, 360);
    parts_.mainIcon = newIcon("sword_dummy");
    parts_.mainIcon->setPosition(kIconX, kIconY);
    // The 56-point icon at about 100 points, its badge at the lower left.
    parts_.mainIcon->setScale(1.8, 1.8);
    parts_.mainBadge = newCandyText("text_enhance", "");
    parts_.mainBadge->setPosition(kIconX - 30, kIconY + 36);
    newImage("img_gauge_bg")->setPosition(kIconX, kGaugeY);
    parts_.previewFill = newImage("img_gauge_preview");
    parts_.currentFill = newImage("img_gauge_fill");
    // Anchored at the left end, both fills grow to the right when their x scale is set.
    for (const auto& fill : {parts_.previewFill, parts_.currentFill}) {
        fill->setAnchorX(0);
        fill->setPosition(kGaugeLeft, kGaugeY);
    }
    parts_.fullGauge = newImage("img_gauge_full");
    parts_.fullGauge->setPosition(kIconX, kGaugeY);
    parts_.percent = newText(textRequest(kIconX, kGaugeY, font, 16, Rgb{255, 255, 255}));
    parts_.maxLabel = newImage("text_max_red");
    parts_.maxLabel->setPosition(kIconX, kGaugeY);
    parts_.arrow = newImage("img_fortify_arrow");
    parts_.arrow->setPosition(kArrowX, kColumnsTop + 2 * kRowGap);
    parts_.transcendNote = newText(textRequest(kIconX, kColumnsTop + 40, font, 15, kNoteColour, t.transcendNote, 400));
    // Only the box is placed here. The pictures over it and the badge get their position in
    // drawMaterial, from homeX and homeY.
    for (int i = 0; i < kMaterialSlots; ++i) {
        MaterialSlot& s = slots_[static_cast<std::size_t>(i)];
        s.homeX = kSlotsLeft + i * kSlotGap;
        s.homeY = kSlotsY;
        s.box = newImage("img_materialbox");
        s.box->setPosition(s.homeX, s.homeY);
        s.icon = newIcon("sword_dummy");
        s.qualityFrame = newImage("bg_box_grade_c");
        s.element = newImage("icon_property_dark");
        s.badge = newCandyText("text_enhance", "");
        // Acts when the touch begins; the other phases are answered but do nothing. Slots count
        // from 1 in touchMaterial, hence i + 1.
        s.icon->addTouchListener([this, alive, i](const plat::TouchEvent& event) {
            if (alive && event.phase == plat::TouchPhase::Began) touchMaterial(i + 1);
            return true;
        });
    }
    parts_.goldIcon = newImage("icon_gold_small");
    parts_.goldIcon->setPosition(170, kPriceY);
    parts_.price = newText(textRequest(200, kPriceY, font, 18, kCountColour));
    parts_.price->setAnchorX(0);
    parts_.stoneIcon = newImage("icon_stone_small");
    parts_.stoneIcon->setPosition(110, kPriceY);
    parts_.stoneCount = newText(textRequest(140, kPriceY, font, 18, kCountColour));
    parts_.evolveGold = newText(textRequest(290, kPriceY, font, 18, kCountColour));
    // The helper captures by reference because it is used only during this build. The press
    // callback outlives the build, so it holds copies of the token and the method pointer.
    auto button = [&](const char* name, double x, void (Fortify::*press)()) {
        auto b = newButton({std::string("btn_") + name + "_out",
                            std::string("btn_") + name + "_press",
                            [this, alive, press] {
                                if (alive) (this->*press)();
                            },
                            {}});
        b->setPosition(x, kButtonY);
        return b;
    };
    // Fortify, evolve, the disabled evolve picture and transcend share the place at x 300. The
    // refresh methods must leave just one of them visible.
    parts_.fortify = button("fortify_go", 300, &Fortify::onFortifyPress);
    parts_.evolve = button("evolve_go", 300, &Fortify::onEvolvePress);
    parts_.evolveLight = newImage("img_evolve_light");
    parts_.evolveLight->setPosition(300, kButtonY);
    // A plain picture, not a button, but a tap on it still answers: it tells the player where the
    // missing evolve materials are found.
    parts_.evolveDisabled = newImage("btn_evolve_disable");
    parts_.evolveDisabled->setPosition(300, kButtonY);
    parts_.evolveDisabled->addTapListener([this, alive](const plat::TapEvent&) {
        if (alive) onDisabledEvolvePress();
        return true;
    });
    parts_.transcend = button("transcend_go", 300, &Fortify::onTranscendPress);
    parts_.transcendLight = newImage("img_transcend_light");
    parts_.transcendLight->setPosition(300, kButtonY);
    parts_.cancel = button("fortify_cancel", 150, &Fortify::onReturn);
    // The lights lie at the same point as their buttons, so they must let touches through to them.
    for (const auto& light : {parts_.evolveLight, parts_.transcendLight}) light->setHitTestable(false);

    // The wait before a fortify: a near-clear layer that swallows touches and
    // a light over the main icon.
    parts_.waitBackdrop = newBlackBg();
    parts_.waitBackdrop->setAlpha(0.1);
    parts_.waitBackdrop->setVisible(false);
    // The animation runs once and takes kFortifyWaitMs, the same span as the timer in
    // onFortifyPress, so light and wait end together.
    parts_.light = newSprite({{"light",
                               sheet()->frameIndex("eff_hyperopen_01"),
                               10,
                               {},
                               kFortifyWaitMs,
                               1,
                               plat::LoopDirection::Forward,
                               nullptr}});
    parts_.light->setBlendMode(plat::BlendMode::Screen);
    parts_.light->setPosition(kIconX, kIconY);
    parts_.light->setVisible(false);
}

// Does nothing before the panel is built, when there is no display object to switch.
void Fortify::setShown(bool shown) {
    if (uiinitialized()) display_obj()->setVisible(shown);
}

// Sends the back key to onReturn, the same way out as the cancel button, for as long as backKey_
// holds the entry.
void Fortify::takeBackKey() {
    auto alive = alive_.watch();
    backKey_ = context().state().backKeys.push(BackHandler(
        [this, alive] {
            if (alive) onReturn();
        },
        this));
}

void Fortify::giveBackKey() {
    // Under an open pop-up too: the pop-up's close then leads to what was in
    // force before the panel opened, not to the closed panel.
    backKey_.reset();
}

// Computes locally what the fortify would give, without changing the target. With level 3, exp 80,
// maxExp 100 and materials worth 150, the sum of 230 crosses two levels and leaves level 5 with
// exp 30. The target's own maxExp is used for each level crossed.
Json Fortify::calculateFortify(const Json& target, const std::vector<Json>& materials) {
    Json copy = deepcopy(target);
    double exp = numberField(copy, "exp");
    for (const Json& m : materials) exp += numberField(m, "materialExp");
    double level = numberField(copy, "level");
    const double maxExp = numberField(copy, "maxExp"), top = cap(copy);
    // Without the test for a positive maxExp, a record that has none would climb straight to the
    // cap, since any exp of 0 or more would pass as enough.
    while (maxExp > 0 && exp >= maxExp && level < top) {
        level += 1;
        exp -= maxExp;
    }
    // Experience beyond the cap is dropped: an item that reaches its top level has an empty gauge,
    // not a remainder.
    if (level == top) exp = 0;
    copy["exp"] = exp;
    copy["level"] = level;
    return network_.inventory().fillData(previewRecord(copy));
}

// The item one grade up, started again at level 0 with no experience.
Json Fortify::calculateEvolve(const Json& target) {
    Json copy = deepcopy(target);
    copy["grade"] = numberField(copy, "grade") + 1;
    copy["level"] = 0;
    copy["exp"] = 0;
    return network_.inventory().fillData(previewRecord(copy));
}

// The picks live in two places, the bag and this panel's copies. Both are emptied, as materialIds
// reads the copies and would otherwise send old ids again.
void Fortify::clearMaterials() {
    if (inventory_) inventory_->clearMaterials();
    materialItems_.clear();
}

std::vector<std::string> Fortify::materialIds() const {
    std::vector<std::string> ids;
    for (const Json& m : materialItems_) ids.push_back(idOf(m));
    return ids;
}

// Works on copies of the records, so a later change in the inventory is seen only after another
// refresh. A material id that is not found is left out and the following ones move up a slot; a
// target that is not found becomes null and ends the refresh before anything is drawn.
void Fortify::refresh(const std::string& targetId, const std::vector<std::string>& materialIds) {
    initialize();
    if (assetInfo_) assetInfo_->refresh();
    InventoryDb& db = network_.inventory();
    const Json* target = db.getItemByIDX(targetId);
    targetItem_ = target ? *target : Json();
    materialItems_.clear();
    for (const std::string& id : materialIds) {
        if (const Json* m = db.getItemByIDX(id)) materialItems_.push_back(*m);
    }
    if (!targetItem_.is_object() || !inventory_) return;
    setIcon(*parts_.mainIcon, slotPlaceholder(intField(targetItem_, "equipSlot")));
    setIcon(*parts_.mainIcon, textField(targetItem_, "imageFile"));
    const double level = numberField(targetItem_, "level");
    parts_.mainBadge->setText("+" + plat::numberToText(level));
    parts_.mainBadge->setVisible(level > 0);
    // Common starting point for both views. The branches below override it, so parts hidden by an
    // earlier evolve or transcend view come back.
    parts_.percent->setVisible(true);
    parts_.maxLabel->setVisible(false);
    parts_.arrow->setVisible(true);
    parts_.transcendNote->setVisible(false);
    // In any other state only the main icon, its badge and these defaults are updated.
    const std::string& state = inventory_->state();
    if (state == "fortifywait" || state == "transcendwait") refreshPicking(state == "transcendwait");
    else if (state == "evolvewait") refreshEvolve();
}

// Draws the view for picking materials. Fortify and transcend share the slots and the price line;
// transcend swaps the gauge text, the columns and the button at the end.
void Fortify::refreshPicking(bool transcend) {
    const Json preview = calculateFortify(targetItem_, materialItems_);
    // Pulses of the view drawn before must end first, or each refresh would add another tween to
    // the same light.
    cancelPulses();
    const int gained = static_cast<int>(numberField(preview, "level") - numberField(targetItem_, "level"));
    // The remainder is measured against the preview's own maxExp. Where that is 0 the gauge reads
    // empty instead of dividing by zero.
    const double previewMax = numberField(preview, "maxExp");
    const double fill = previewMax > 0 ? numberField(preview, "exp") / previewMax : 0;
    parts_.percent->setText(fortifyPercent(gained, fill));
    parts_.fullGauge->setVisible(false);
    parts_.previewFill->setVisible(true);
    parts_.currentFill->setVisible(true);
    // Once a level is gained the preview bar is full. Going from 80% to the next level at 10%, the
    // bare remainder would be shorter than the current bar and look like a loss.
    parts_.previewFill->setXScale(gained > 0 ? kFullGauge : gaugeScale(fill));
    const double targetMax = numberField(targetItem_, "maxExp");
    parts_.currentFill->setXScale(gaugeScale(targetMax > 0 ? numberField(targetItem_, "exp") / targetMax : 0));
    // Slots past the last material are drawn with null, which clears what they showed before.
    // Materials beyond the last slot are not drawn but still count in the price.
    for (int i = 0; i < kMaterialSlots; ++i) {
        MaterialSlot& s = slots_[static_cast<std::size_t>(i)];
        s.box->setVisible(true);
        drawMaterial(
            s, i < static_cast<int>(materialItems_.size()) ? &materialItems_[static_cast<std::size_t>(i)] : nullptr);
    }
    // Replaces the current level that refresh put on the badge with the level after the fortify.
    const double previewLevel = numberField(preview, "level");
    parts_.mainBadge->setText("+" + plat::numberToText(previewLevel));
    parts_.mainBadge->setVisible(previewLevel > 0);
    // Everything that belongs to evolving and all action buttons go off first; the branch below
    // turns on the one it needs.
    for (const auto& part : {parts_.evolveLight, parts_.evolveDisabled, parts_.stoneIcon}) part->setVisible(false);
    parts_.stoneCount->setVisible(false);
    parts_.evolveGold->setVisible(false);
    parts_.evolve->setVisible(false);
    parts_.transcend->setVisible(false);
    parts_.transcendLight->setVisible(false);
    parts_.fortify->setVisible(false);
    parts_.goldIcon->setVisible(true);
    parts_.price->setVisible(true);
    const double n = static_cast<double>(materialItems_.size());
    double price = 0;
    if (!transcend) {
        showColumns(targetItem_, preview);
        // Each material costs the target's fortifyGoldNeeded: three at 500 make 1500.
        // onFortifyPress computes the same product again for its gold check, so the two have to
        // stay in step.
        price = n * numberField(targetItem_, "fortifyGoldNeeded");
        parts_.fortify->setVisible(true);
    } else {
        parts_.percent->setVisible(false);
        parts_.maxLabel->setVisible(true);
        parts_.fullGauge->setVisible(true);
        parts_.arrow->setVisible(false);
        parts_.transcendNote->setVisible(true);
        // Transcending shows no stat comparison. With the column handles dropped, shownStatLines
        // returns 0 for both sides.
        numbers_->hideGroups();
        numbers2_->hideGroups();
        column_.reset();
        column2_.reset();
        price = n * kTranscendPrice;
        parts_.transcend->setVisible(true);
        parts_.transcendLight->setVisible(true);
        // A cancelled pulse leaves the light at whatever alpha it had reached, so it starts again
        // from 1.
        parts_.transcendLight->setAlpha(1);
        pulse(parts_.transcendLight, 0, 500);
    }
    parts_.price->setText(comma_value(price));
}

// Draws the view of an item at its level cap: a full gauge, the stats before and after, and the
// stones and gold the next grade costs.
void Fortify::refreshEvolve() {
    parts_.transcend->setVisible(false);
    parts_.transcendLight->setVisible(false);
    const Json preview = calculateEvolve(targetItem_);
    cancelPulses();
    for (MaterialSlot& s : slots_) {
        // Passing null hides the pictures and the badge but not the box, which is switched off
        // separately.
        drawMaterial(s, nullptr);
        s.box->setVisible(false);
    }
    parts_.percent->setVisible(false);
    parts_.previewFill->setVisible(false);
    parts_.currentFill->setVisible(false);
    parts_.maxLabel->setVisible(true);
    parts_.maxLabel->setAlpha(1);
    parts_.fullGauge->setVisible(true);
    pulse(parts_.maxLabel, 0.5, 500);
    showColumns(targetItem_, preview);
    parts_.goldIcon->setVisible(false);
    parts_.price->setVisible(false);
    parts_.stoneIcon->setVisible(true);
    const double stones = numberField(targetItem_, "stoneNeeded"), gold = numberField(targetItem_, "evolveGoldNeeded");
    // A balance that is not known counts as 0, so it is short of any price above 0. Holding
    // exactly the price is enough.
    const bool stonesOk = network_.getEStone().value_or(0) >= stones, goldOk = network_.getGold().value_or(0) >= gold;
    auto colour = [](bool ok) {
        const Rgb c = ok ? kCountColour : kShortColour;
        return plat::Color::rgb255(c[0], c[1], c[2]);
    };
    parts_.stoneCount->setText(plat::numberToText(stones));
    parts_.stoneCount->setFillColor(colour(stonesOk));
    parts_.stoneCount->setVisible(true);
    parts_.evolveGold->setText(plat::numberToText(gold));
    parts_.evolveGold->setFillColor(colour(goldOk));
    parts_.evolveGold->setVisible(true);
    parts_.fortify->setVisible(false);
    // Either the live button with its light or the disabled picture is shown, never both. One
    // short currency is enough to disable.
    const bool enough = stonesOk && goldOk;
    parts_.evolve->setVisible(enough);
    parts_.evolveLight->setVisible(enough);
    parts_.evolveDisabled->setVisible(!enough);
    if (enough) {
        parts_.evolveLight->setAlpha(1);
        pulse(parts_.evolveLight, 0, 500);
    }
}

// Sets the two columns on either side of the arrow: current values are anchored at their right end
// at x 220, preview values at their left end at x 260, so they face each other at any text width.
// In the pair, `right` means anchored right, not placed right. Lines past kStatRows are hidden.
void Fortify::showColumns(const Json& current, const Json& preview) {
    column_ = numbers_->makeGroups(current);
    column2_ = numbers2_->makeGroups(preview);
    for (const auto& [column, right] : {std::pair{column_, true}, std::pair{column2_, false}}) {
        for (int i = 0; i < column->numChildren(); ++i) {
            auto line = column->child(i);
            line->setVisible(i < kStatRows);
            line->setAnchorX(right ? 1 : 0);
            line->setPosition(right ? kArrowX - 20 : kArrowX + 20, kColumnsTop + i * kRowGap);
        }
    }
}

// Counts the visible lines of one column. The handle can outlast its group, so a removed group
// counts as 0.
int Fortify::shownStatLines(bool preview) const {
    const auto& column = preview ? column2_ : column_;
    if (!column || column->isRemoved()) return 0;
    int n = 0;
    for (int i = 0; i < column->numChildren(); ++i) n += column->child(i)->isVisible();
    return n;
}

// Hides everything first, so that a quality frame, element or badge of the previous item does not
// stay on a slot whose new item has none.
void Fortify::drawMaterial(MaterialSlot& s, const Json* item) {
    for (const auto& part : {s.icon, s.qualityFrame, s.element}) part->setVisible(false);
    s.badge->setVisible(false);
    if (!item) return;
    for (const auto& part : {s.icon, s.qualityFrame, s.element}) part->setPosition(s.homeX, s.homeY);
    s.badge->setPosition(s.homeX - 14, s.homeY + 24);
    setIcon(*s.icon, slotPlaceholder(intField(*item, "equipSlot")));
    setIcon(*s.icon, textField(*item, "imageFile"));
    s.icon->setVisible(true);
    const int quality = intField(*item, "quality");
    // Quality 1 and values outside 2..6 get no coloured frame.
    if (quality > 1 && quality <= 6) {
        setImage(*s.qualityFrame, qualityFrame(quality));
        s.qualityFrame->setVisible(true);
    }
    const std::string element = elementFrame(intField(*item, "element"));
    // An empty frame name means there is no element icon to show.
    if (!element.empty()) {
        setImage(*s.element, element);
        s.element->setVisible(true);
    }
    const double level = numberField(*item, "level");
    if (level > 0) {
        s.badge->setText("+" + plat::numberToText(level));
        s.badge->setVisible(true);
    }
}

// Fades the object to `low`, then back to 1, and starts over: with halfMs 500 one cycle takes a
// second. The callbacks hold the object weakly, so a removed part is not kept alive and the loop
// ends by itself. Each leg stores its handle in pulses_, so cancelPulses can reach whichever leg
// is running.
void Fortify::pulse(const std::shared_ptr<plat::DisplayObject>& object, double low, double halfMs) {
    auto alive = alive_.watch();
    std::weak_ptr<plat::DisplayObject> weak = object;
    plat::TweenParams down;
    down.values[plat::TweenProperty::Alpha] = low;
    down.time = halfMs;
    down.tag = "fortify";
    down.onComplete = [this, alive, weak, low, halfMs] {
        auto target = weak.lock();
        if (!alive || !target) return;
        plat::TweenParams up;
        up.values[plat::TweenProperty::Alpha] = 1;
        up.time = halfMs;
        up.tag = "fortify";
        up.onComplete = [this, alive, weak, low, halfMs] {
            if (auto again = weak.lock(); alive && again) pulse(again, low, halfMs);
        };
        pulses_.push_back(runtime().app().tweens().to(alive_, target, up));
    };
    pulses_.push_back(runtime().app().tweens().to(alive_, object, down));
}

// Stops the tweens where they are and does not restore the alpha; the code that starts a pulse
// sets it to 1 beforehand.
void Fortify::cancelPulses() {
    for (const auto& tween : pulses_) runtime().app().tweens().cancel(tween);
    pulses_.clear();
}

// Takes a material back out. Slots count from 1, so with two materials a touch on slot 3 is
// ignored. The pick is cleared in the bag's selection and as a flag on the inventory record;
// materialItems_ is left alone here and is replaced by the next refresh with the new ids.
void Fortify::touchMaterial(int slot) {
    if (!inventory_ || slot < 1 || slot > static_cast<int>(materialItems_.size())) return;
    const std::string id = idOf(materialItems_[static_cast<std::size_t>(slot - 1)]);
    inventory_->selection().unpick(id);
    if (Json* record = network_.inventory().getItemByIDX(id)) (*record)["material"] = false;
    inventory_->refresh();
}

void Fortify::onFortifyPress() {
    const UpgradeTexts& t = english_ ? kEnglish : kKorean;
    if (!targetItem_.is_object()) return;
    const Json preview = calculateFortify(targetItem_, materialItems_);
    if (materialItems_.empty()) {
        network_.ui().showPopup("", t.noMaterial, {});
        return;
    }
    const double price = static_cast<double>(materialItems_.size()) * numberField(targetItem_, "fortifyGoldNeeded");
    auto alive = alive_.watch();
    // Decided from the preview before the request goes out, because it compares with the level the
    // target has now. It only chooses whether the success pop-up appears.
    const bool levelled = numberField(preview, "level") != numberField(targetItem_, "level");
    network_.gates().checkGold(price, [this, alive, levelled] {
        if (!alive) return;
        // The back key is held through the wait and the request; afterFortify frees it.
        context().state().holdBackButton = true;
        parts_.waitBackdrop->setVisible(true);
        // The light is raised after the backdrop so that it ends up above it.
        parts_.waitBackdrop->toFront();
        parts_.light->setVisible(true);
        parts_.light->toFront();
        // The animation plays once, so it is rewound for the next fortify.
        parts_.light->setFrame(1);
        parts_.light->play();
        fortifyWait_ =
            runtime().app().performWithDelay(alive_, kFortifyWaitMs, [this, alive, levelled](const plat::TimerEvent&) {
                if (!alive) return;
                parts_.waitBackdrop->setVisible(false);
                parts_.light->setVisible(false);
                // The request is sent only when the wait is over, so a stop() during the wait
                // cancels the fortify before the backend hears of it.
                Json ids = Json::array();
                for (const std::string& id : materialIds()) ids.push_back(id);
                network_.cloud().reinforceEquipment(alive_, {{"targetId", idOf(targetItem_)}, {"materialIds", ids}},
                                                    [this, levelled](const Json&) { afterFortify(levelled); });
            });
    });
}

// Picks the next step from the item as the inventory now holds it, since targetItem_ is still the
// copy from before. Below the cap the panel goes on fortifying. At the cap it moves to evolving,
// or closes if the grade is the highest: with a cap of 30 and a top grade of 6, level 30 at grade
// 4 leads to "evolvewait" and at grade 6 to onReturn.
void Fortify::afterFortify(bool levelled) {
    const std::string id = idOf(targetItem_);
    const Json* rebuilt = network_.inventory().getItemByIDX(id);
    const Json item = rebuilt ? *rebuilt : Json();
    inventory_->selection().setCurrentItemData(item);
    inventory_->selection().setFortifyTarget(item);
    if (levelled && item.is_object()) successPopup_->showPopup(&item, "fortify");
    if (item.is_object() && numberField(item, "level") >= cap(item)) {
        if (intField(item, "grade") >= network_.progress().getMaxGrade()) {
            // onReturn already clears the materials and selects the item in the bag, so the steps
            // below must not set another state after it.
            onReturn();
            context().state().holdBackButton = false;
            return;
        }
        inventory_->setState("evolvewait");
    } else {
        inventory_->setState("fortifywait");
    }
    // The spent materials are cleared before the bag redraws, so it does not draw them as still
    // picked.
    clearMaterials();
    inventory_->refresh();
    context().state().holdBackButton = false;
}

// Asks the backend first and plays the effect on its reply. The result is put on screen while the
// white flash covers it, so the change of view is not seen.
void Fortify::onEvolvePress() {
    if (!targetItem_.is_object()) return;
    // One effect at a time: a new press replaces one that is still playing.
    if (evolveEff_) evolveEff_->removeAll();
    evolveEff_ = std::make_shared<EvolveEff>(context(), network_);
    context().state().holdBackButton = true;
    const std::string id = idOf(targetItem_);
    auto alive = alive_.watch();
    network_.cloud().evolveEquipment(alive_, id, [this, alive, id](const Json&) {
        // removeAll may have dropped the effect while the request was on its way.
        if (!evolveEff_) return;
        evolveEff_->initialize();
        // Copied, and then copied again into the callback, because the effect plays for a while
        // before the item is used.
        const Json* rebuilt = network_.inventory().getItemByIDX(id);
        const Json item = rebuilt ? *rebuilt : Json();
        EvolveEff* effect = evolveEff_.get();
        effect->show(
            item.value("equipNo", Json()),
            [this, alive, item] {
                if (!alive) return;
                if (item.is_object()) successPopup_->showPopup(&item, "evolve");
                inventory_->selection().setCurrentItemData(item);
                inventory_->selection().setFortifyTarget(item);
                inventory_->setState("fortifywait");
                inventory_->refresh();
                context().state().holdBackButton = false;
            },
            [this, alive, effect] {
                // Released once it has played, on the next frame.
                if (!alive) return;
                // The callback is called from within the effect, so destroying the effect here
                // would pull it away under its own running code. The short timer lets that call
                // return first.
                release_ = runtime().app().performWithDelay(alive_, 1, [this, alive, effect](const plat::TimerEvent&) {
                    // A new press may have put another effect in place meanwhile, and that one
                    // must go on. `effect` is only compared, never followed.
                    if (!alive || evolveEff_.get() != effect) return;
                    evolveEff_->removeAll();
                    evolveEff_.reset();
                });
            });
    });
}

void Fortify::onDisabledEvolvePress() {
    const UpgradeTexts& t = english_ ? kEnglish : kKorean;
    network_.ui().showPopup(t.lackSubject, t.lackText, {});
}

// Like the fortify press, but with a fixed price per material and no wait or light before the
// request.
void Fortify::onTranscendPress() {
    const UpgradeTexts& t = english_ ? kEnglish : kKorean;
    if (!targetItem_.is_object()) return;
    if (materialItems_.empty()) {
        network_.ui().showPopup("", t.noMaterial, {});
        return;
    }
    const double price = static_cast<double>(materialItems_.size()) * kTranscendPrice;
    auto alive = alive_.watch();
    network_.gates().checkGold(price, [this, alive] {
        if (!alive) return;
        Json ids = Json::array();
        for (const std::string& id : materialIds()) ids.push_back(id);
        const std::string id = idOf(targetItem_);
        network_.cloud().transcendEquipment(alive_, {{"targetId", id}, {"materialIds", ids}}, [this, id](const Json&) {
            const Json* rebuilt = network_.inventory().getItemByIDX(id);
            const Json item = rebuilt ? *rebuilt : Json();
            inventory_->selection().setCurrentItemData(item);
            if (item.is_object()) successPopup_->showPopup(&item, "transcend");
            // Transcending ends the picking, so the bag goes back to its plain selection: targets
            // and materials are cleared first, then the item is selected by the id kept from
            // before the request.
            inventory_->setState("selected");
            inventory_->selection().clearTargets();
            clearMaterials();
            inventory_->selectItemByIdx(id);
        });
    });
}

// The common way out for the cancel button, the back key and a fortify that reaches the last level
// of the last grade. The bag is put back on its current item before the back key is given up.
void Fortify::onReturn() {
    if (!inventory_) return;
    inventory_->setState("selected");
    inventory_->selection().clearTargets();
    clearMaterials();
    inventory_->selectItemByIdx(idOf(inventory_->selection().currentItemData()));
    giveBackKey();
}

// Ends what is still pending: the wait before a fortify, the delayed release of the evolve effect,
// the pulses and the effect itself. The parts stay built.
void Fortify::stop() {
    fortifyWait_.cancel();
    release_.cancel();
    cancelPulses();
    if (evolveEff_) evolveEff_->stop();
    UIBase::stop();
}

// The evolve effect is made on demand and is not listed in `removes`, unlike the pop-up and the
// stat columns, so it is taken down here by hand.
void Fortify::removeAll() {
    stop();
    if (evolveEff_) evolveEff_->removeAll();
    evolveEff_.reset();
    UIBase::removeAll();
}

}  // namespace ov

/*
 * Builds the boxes, texts and figure once, then redraws them from the gateway's records on each
 * refresh. The private initialize has to run first: it fills boxes_, which refreshIcons and
 * touchWorn share, and textss_, which refreshStats writes through value(). refreshIcons keeps the
 * worn record in its box, and a later tap hands that kept record to the bag view. The hero figure
 * is optional, so code that uses pc_ tests it for null first.
 */
#include "growth/stats/stats.h"

#include <cmath>

#include "core/globals.h"
#include "growth/common/recordfields.h"
#include "growth/common/textrequest.h"
#include "growth/items/equipinfo.h"
#include "growth/items/itemui.h"
#include "online/gateway/module_network.h"
#include "online/records/pcdatadb.h"
#include "platform/display/bitmap_text.h"
#include "platform/display/sheet_library.h"

namespace ov {

namespace {

using plat::Json;

// Indexed by slot - 1, like kEmptyIcons below. The order has to match the slot numbers that key
// the worn-items record, or a box would carry another slot's label.
const char* const kSlotLabels[Stats::kSlots] = {"text_box_weapon_kr", "text_box_hat_kr",   "text_box_ring_kr",
                                                "text_box_neck_kr",   "text_box_dress_kr", "text_box_special_kr",
                                                "text_box_broach_kr"};
const char* const kEmptyIcons[Stats::kSlots] = {"icon_box_weapon", "icon_box_hat",   "icon_box_ring",
                                                "icon_box_neck",   "icon_box_dress", "icon_box_special",
                                                "icon_box_broach"};

// The first three boxes stand down the left side, the others along the bottom.
plat::Point boxPosition(int slot) {
    // Slots 1 to 3 stand at y 120, 220 and 320.
    if (slot <= 3) return {60, 120.0 + (slot - 1) * 100};
    // Slots 4 to 7 stand at x 160, 260, 360 and 460.
    return {160.0 + (slot - 4) * 100, 430};
}

struct Cell {
    const char* korean;
    const char* english;
    Rgb colour;
};
// Rows and cells as refreshStats addresses them. The two blank cells still get a label and a value
// text, which keeps the index arithmetic in value() regular: 12 cells make 24 texts.
const Cell kGrid[4][3] = {
    {{"공격력", "ATK", {255, 187, 187}}, {"방어력", "DEF", {177, 210, 131}}, {"HP", "HP", {249, 150, 255}}},
    {{"대미지", "Damage", {255, 187, 187}},
     {"MP", "MP", {219, 255, 255}},
     {"자동방어율", "AutoGuard", {177, 210, 131}}},
    {{"치명타율", "CriticalRate", {255, 254, 159}},
     {"치명타피해", "CriticalDMG", {255, 254, 159}},
     {"", "", {0, 0, 0}}},
    {{"물리관통", "Phy.Piercing", {218, 116, 159}}, {"마법관통", "Mag.Piercing", {218, 116, 159}}, {"", "", {0, 0, 0}}},
};
constexpr Rgb kValueColour{130, 201, 255};
// A label ends 80 points into its cell and the value starts 6 points later, which leaves 64 of the
// 150 points for the number before the next cell begins.
constexpr double kGridLeft = 40, kGridTop = 510, kCellWidth = 150, kLabelWidth = 80, kRowGap = 24;

std::string plain(double value) { return plat::numberToText(value); }

}  // namespace

// The level test comes first, so an item at level 0 has no badge even if its cap is 0 too. With a
// cap of 10, level 5 gives "+5", and both 10 and a transcended 12 give "MAX".
std::string wornLevelBadge(const Json& record) {
    const double level = numberField(record, "level");
    if (level <= 0) return "";
    if (level >= numberField(record, "maxLevel")) return "MAX";
    return "+" + plain(level);
}

Stats::Stats(GameContext& context, ModuleNetwork& network, HeroFigureFactory figures)
    : UIBase(context, inventorySheet()),
      network_(network),
      figures_(std::move(figures)) {}

Stats::~Stats() {
    // removeAll resets pc_, so a figure that was already removed is not removed a second time
    // here.
    if (pc_) pc_->removeAll();
}

// Stores the two pointers before building. They are not owned, so the bag view has to outlive the
// refreshes and taps of this panel. A repeated call replaces the pointers but builds nothing
// again.
void Stats::initialize(BagView* inventory, Description* description) {
    inventory_ = inventory;
    description_ = description;
    initialize();
}

void Stats::initialize() {
    if (uiinitialized()) return;
    UIBase::initialize();
    const bool english = languageSuffix(context().gateway()) == "_eng";
    // The listeners below outlive this call, so they test this watch before they touch the panel.
    auto alive = alive_.watch();
    iconGroup_ = newGroup();
    for (int slot = 1; slot <= kSlots; ++slot) {
        WornBox& b = boxes_[static_cast<std::size_t>(slot - 1)];
        const plat::Point at = boxPosition(slot);
        // Offsets count from the box's centre. The parts enter the group in the order of the calls
        // below, from the frame at the back to the grade mark.
        auto place = [&](std::shared_ptr<plat::Sprite> sprite, double dx, double dy) {
            sprite->setPosition(at.x + dx, at.y + dy);
            iconGroup_->insert(sprite);
            return sprite;
        };
        b.frame = place(newImage(slot <= 3 ? "bg_wornbox_side" : "bg_wornbox_bottom"), 0, 0);
        b.label = place(newImage(kSlotLabels[slot - 1]), 0, -50);
        b.emptyIcon = place(newImage(kEmptyIcons[slot - 1]), 0, 0);
        b.qualityFrame = place(newImage("bg_box_grade_c"), 0, 0);
        b.qualityFrame->setScale(1.5, 1.5);
        b.picture = place(newIcon("sword_dummy"), 0, 0);
        // The 56-point icon at about 80 points in its box.
        b.picture->setScale(1.4, 1.4);
        b.picture->addTouchListener([this, alive, slot](const plat::TouchEvent& event) {
            // Acting on the first phase alone makes one press one selection; the later phases of
            // the same touch are still reported as handled.
            if (!alive || event.phase != plat::TouchPhase::Began) return true;
            touchWorn(slot);
            return true;
        });
        b.elementIcon = place(newImage("icon_property_dark"), 28, 28);
        b.badgeBg = place(newImage("bg_levelbadge"), -22, 30);
        // Not a Sprite, so place cannot take it; it repeats the offsets of badgeBg by hand and has
        // to move together with it.
        b.badge = newCandyText("text_enhance", "");
        b.badge->setPosition(at.x - 22, at.y + 30);
        iconGroup_->insert(b.badge);
        b.grade = place(newImage("texticon_grade_d"), -30, -30);
    }
    // One marker serves the seven boxes: refreshIcons moves it to the box whose item is current in
    // the bag.
    selectIcon_ = newImage("img_selectbox");
    selectIcon_->setVisible(false);

    const std::string font = context().mainFont();
    for (int row = 0; row < 4; ++row) {
        for (int cell = 0; cell < 3; ++cell) {
            const Cell& c = kGrid[row][cell];
            const double x = kGridLeft + cell * kCellWidth, y = kGridTop + row * kRowGap;
            auto label = newText(textRequest(x + kLabelWidth, y, font, 16, c.colour, english ? c.english : c.korean));
            label->setAnchorX(1);
            auto value = newText(textRequest(x + kLabelWidth + 6, y, "Georgia", 16, kValueColour));
            value->setAnchorX(0);
            // Label first, then value. value() relies on this alternation.
            textss_.push_back(label);
            textss_.push_back(value);
        }
    }

    loadPC();
    detail_ = std::make_shared<StatDetail>(context());
    detail_->initialize();
    removes.push_back(detail_);
    detailButton_ = newButton({"btn_statdetail_out",
                               "btn_statdetail_press",
                               [this, alive] {
                                   if (alive) openDetail();
                               },
                               {}});
    detailButton_->setPosition(420, 470);
}

// Values sit at the odd indexes. Row 1, cell 2 gives (1 * 3 + 2) * 2 + 1 = 11, the AutoGuard
// value. Needs initialize to have run, a row from 0 to 3 and a cell from 0 to 2.
const std::shared_ptr<plat::Text>& Stats::value(int row, int cell) const {
    return textss_[static_cast<std::size_t>((row * 3 + cell) * 2 + 1)];
}

void Stats::loadPC() {
    // The factory may be empty or return null; the panel then works without a figure.
    pc_ = figures_ ? figures_(network_.getCurrentCharacter()) : nullptr;
    if (!pc_) return;
    pc_->setPos(kFigureX, kFigureY);
    pc_->hideShadow();
    display_obj()->insert(pc_->imageGroup());
}

void Stats::refresh() {
    refreshIcons();
    refreshStats();
    refreshEquip();
}

void Stats::refreshEquip() {
    if (!pc_) return;
    pc_->refreshLook();
    pc_->setPos(kFigureX, kFigureY);
    pc_->hideShadow();
    // The look may have rebuilt the figure into a new group.
    display_obj()->insert(pc_->imageGroup());
    // Started last, so the run plays on the figure as refreshLook left it.
    pc_->runVillageActions("runRight");
}

void Stats::refreshIcons() {
    // Hidden up front, so the marker stays away when no worn item is the bag's current one.
    selectIcon_->setVisible(false);
    // A local copy, which keeps the worn pointers taken from it below valid for the whole loop.
    const Json equips = network_.pcdata().getEquips();
    const Json* current = inventory_ ? inventory_->currentItem() : nullptr;
    for (int slot = 1; slot <= kSlots; ++slot) {
        WornBox& b = boxes_[static_cast<std::size_t>(slot - 1)];
        // The optional parts go off first and come back only where the record calls for them, so
        // nothing is left over from the item worn before.
        for (const auto& part : {b.badgeBg, b.qualityFrame, b.elementIcon, b.grade}) part->setVisible(false);
        b.badge->setVisible(false);
        const Json* worn = plat::field(equips, std::to_string(slot));
        if (!worn || !worn->is_object()) {
            // A null record is what touchWorn takes as an empty box.
            b.record = nullptr;
            b.picture->setVisible(false);
            b.emptyIcon->setVisible(true);
            continue;
        }
        b.record = *worn;
        // Added to the box's own copy, which a tap passes on to the bag. With an attack element of
        // 3 and a defense element of 0 the item shows element 3.
        b.record["element"] = numberField(*worn, "attackElement") + numberField(*worn, "defenseElement");
        b.emptyIcon->setVisible(false);
        b.picture->setVisible(true);
        const Json* imageFile = plat::field(*worn, "imageFile");
        // The placeholder goes in first and stays if the record has no image name or one that
        // isBareName rejects.
        setIcon(*b.picture, slotPlaceholder(slot));
        if (imageFile && imageFile->is_string() && plat::isBareName(imageFile->get<std::string>())) {
            setIcon(*b.picture, imageFile->get<std::string>());
        }
        const std::string element = elementFrame(intField(b.record, "element"));
        if (!element.empty()) {
            setImage(*b.elementIcon, element);
            b.elementIcon->setVisible(true);
        }
        const std::string quality = qualityFrame(intField(*worn, "quality"));
        // A quality above 6 gets no frame, whatever name qualityFrame returns for it.
        if (!quality.empty() && intField(*worn, "quality") <= 6) {
            setImage(*b.qualityFrame, quality);
            b.qualityFrame->setVisible(true);
        }
        const std::string grade = gradeIconFrame(intField(*worn, "grade"));
        if (!grade.empty()) {
            setImage(*b.grade, grade);
            b.grade->setVisible(true);
        }
        const std::string badge = wornLevelBadge(*worn);
        if (!badge.empty()) {
            b.badge->setText(badge);
            b.badge->setVisible(true);
            b.badgeBg->setVisible(true);
        }
        // Both ids have to exist before they are compared: indexing a const record by a key it
        // lacks is undefined.
        if (current && plat::field(*current, "objectId") && plat::field(*worn, "objectId") &&
            (*current)["objectId"] == (*worn)["objectId"]) {
            selectIcon_->setPosition(b.picture->x(), b.picture->y());
            selectIcon_->setVisible(true);
            selectIcon_->toFront();
        }
    }
}

void Stats::touchWorn(int slot) {
    const WornBox& b = box(slot);
    if (!inventory_ || b.record.is_null()) return;
    // Copied because b refers into boxes_, where refreshIcons reassigns the record. The bag gets
    // item, selection and state before its refresh, so that it redraws with the three in
    // agreement.
    const Json record = b.record;
    inventory_->setCurrentItem(record);
    inventory_->selectItemByIdx(plat::toText(record.value("objectId", Json(""))));
    inventory_->setState("selected");
    inventory_->refresh();
}

void Stats::refreshStats() {
    const PcDataDb& db = network_.pcdata();
    const Json base = db.getStats(), add = db.getAddStats(), final = db.getFinalData();
    // Damage comes from the final record, while the other cells add the base and added stats. The
    // bounds are floored before they are averaged: 100.7 and 151.2 become 100 and 151, shown as
    // "100~151" with an average of 125.
    const double minDmg = std::floor(numberField(final, "normalAttackMinDmg")),
                 maxDmg = std::floor(numberField(final, "normalAttackMaxDmg"));
    auto sum = [&](const char* key) { return numberField(base, key) + numberField(add, key); };
    value(0, 0)->setText(plain(std::floor((minDmg + maxDmg) / 2)));
    value(0, 1)->setText(plain(std::floor(sum("physicalDefense"))));
    value(0, 2)->setText(plain(sum("hp")));
    value(1, 0)->setText(plain(minDmg) + "~" + plain(maxDmg));
    value(1, 1)->setText(plain(std::floor(sum("mp"))));
    value(1, 2)->setText(plain(sum("autoGuard")) + "%");
    value(2, 0)->setText(plain(sum("criticalRate")) + "%");
    value(2, 1)->setText(plain(sum("criticalDamage")) + "%");
    value(3, 0)->setText(plain(sum("physicalPiercing")) + "%");
    value(3, 1)->setText(plain(sum("magicalPiercing")) + "%");
}

// Reads the final record at the moment of the press, so the pop-up starts from current numbers.
// Needs initialize, which creates detail_.
void Stats::openDetail() { detail_->show(network_.pcdata().getFinalData()); }

void Stats::show() {
    UIBase::show();
    // The figure keeps its own shown state, so show and hide have to pass the change on to it.
    if (pc_) pc_->show();
}

void Stats::hide() {
    UIBase::hide();
    if (pc_) pc_->hide();
}

void Stats::removeAll() {
    UIBase::removeAll();
    if (pc_) pc_->removeAll();
    pc_.reset();
}

}  // namespace ov

/*
 * Fills one item slot from an item number: the number's first digit picks the table that holds its
 * row, and the row's fields decide which pictures and texts show. initialize must run before the
 * filling calls, since they write straight to the parts it builds. setItemView goes through
 * setNewItemByID and then adds the quality frame. What the row says is also kept in iconInfo_,
 * which the touch listener reads later to fill the bubble, so icon and bubble stay on the same
 * item.
 */
#include "growth/items/itemui.h"

#include <cctype>

#include "core/console.h"
#include "growth/common/recordfields.h"
#include "growth/common/textrequest.h"
#include "online/records/inventorydb.h"
#include "online/gateway/module_network.h"
#include "platform/display/sheet_library.h"
#include "platform/input/input.h"

namespace ov {

namespace {

using plat::Json;

// Where the badges sit around a 56-point icon.
constexpr double kGradeX = -27, kGradeY = -21;
constexpr double kElementX = 24, kElementY = 24;
constexpr double kCountX = -15, kCountY = -6;

}  // namespace

SheetFields inventorySheet() {
    SheetFields fields;
    fields.imageSheet = "images/ui/inventoryscene/inventoryscene.png";
    fields.imageSheetLua = "imageAtlases.inventoryscene";
    return fields;
}

// Grades count from 1 and the table from 0, so grade 5 reads kFrames[4], texticon_grade_s. Callers
// take the empty name as a sign to hide the picture.
std::string gradeIconFrame(int grade) {
    static const char* const kFrames[] = {"texticon_grade_d",   "texticon_grade_c",  "texticon_grade_b",
                                          "texticon_grade_a",   "texticon_grade_s",  "texticon_grade_ss",
                                          "texticon_grade_sss", "texticon_grade_orv"};
    if (grade < 1 || grade > 8) return "";
    return kFrames[grade - 1];
}

std::string qualityFrame(int quality) {
    static const char* const kFrames[] = {"bg_box_grade_c", "bg_box_grade_bblue", "bg_box_grade_bpuple",
                                          "bg_box_grade_a", "bg_box_grade_s",     "bg_box_grade_orv"};
    if (quality < 2 || quality > 7) return "";
    return kFrames[quality - 2];
}

std::string slotPlaceholder(int equipSlot) {
    static const char* const kFrames[] = {"dress_dummy",    "sword_dummy", "hat_dummy",   "ring_dummy",
                                          "necklace_dummy", "dress_dummy", "wings_dummy", "special_dummy"};
    // Unlike the two lookups above, this one gives a name for any number, because the caller sets
    // it on the icon without a check.
    if (equipSlot < 0 || equipSlot > 7) return "dress_dummy";
    return kFrames[equipSlot];
}

ItemUi::ItemUi(GameContext& context, ModuleNetwork& network, plat::Input& input, SheetFields frames)
    : UIBase(context, std::move(frames)),
      network_(network),
      input_(input) {}

ItemUi::~ItemUi() {
    // icon_ is null if initialize never ran. Focus is given up only when this icon holds it, so a
    // touch held by another object goes on undisturbed.
    if (icon_ && input_.focus() == icon_.get()) input_.setFocus(nullptr);
}

void ItemUi::initialize() {
    if (uiinitialized()) return;
    UIBase::initialize();
    bgBox_ = newImage("img_plusbox");
    qualityBox_ = newImage("bg_box_grade_c");
    qualityBox_->setScale(2, 2);
    qualityBox_->setVisible(false);
    icon_ = newIcon("sword_dummy");
    // The parts that depend on an item start hidden, so an unfilled slot shows just its
    // img_plusbox frame.
    icon_->setVisible(false);
    grade_ = newImage("texticon_grade_d");
    grade_->setAnchorX(0);
    grade_->setPosition(kGradeX, kGradeY);
    grade_->setVisible(false);
    elementIcon_ = newIcon("icon_property_dark");
    elementIcon_->setPosition(kElementX, kElementY);
    elementIcon_->setVisible(false);
    countBg_ = newIcon("bg_huntpopup_num");
    countBg_->setPosition(kCountX, kCountY);
    countBg_->setVisible(false);
    countText_ = newText(textRequest(kCountX, kCountY, "Georgia", 24));
    countText_->setVisible(false);

    equipInfo_ = std::make_shared<EquipInfo>(context(), network_.getCurrentCharacter());
    equipInfo_->initialize();
    display_obj()->insert(equipInfo_->display_obj());
    equipInfo_->display_obj()->setPosition(kBubbleX, kBubbleY);
    removes.push_back(equipInfo_);

    auto alive = alive_.watch();
    showInfoFunc_ = icon_->addTouchListener([this, alive](const plat::TouchEvent& event) {
        if (!alive) return true;
        return onIconTouch(event);
    });
}

// Focus is taken even when there is no item to describe, and both ways a touch can finish give it
// back. A cancelled touch closes the bubble just like a lifted finger.
bool ItemUi::onIconTouch(const plat::TouchEvent& event) {
    if (event.phase == plat::TouchPhase::Began) {
        if (iconInfo_) equipInfo_->showInfo(*iconInfo_);
        // The release comes back here wherever the finger is lifted.
        input_.setFocus(icon_, event.id);
    } else if (event.phase == plat::TouchPhase::Ended || event.phase == plat::TouchPhase::Cancelled) {
        equipInfo_->hideInfo();
        input_.setFocus(nullptr, event.id);
    }
    return true;
}

void ItemUi::disableTouch() {
    if (showInfoFunc_ != 0) icon_->removeTouchListener(showInfoFunc_);
    showInfoFunc_ = 0;
}

const Json* ItemUi::itemRow(const Json& itemNo) {
    const std::string digits = plat::toText(itemNo);
    if (digits.empty()) return nullptr;
    if (digits[0] == '3') return &network_.inventory().getItemInfoByNo(itemNo);
    if (digits[0] == '1') return userItems_.getItemInfoByNo(itemNo);
    return nullptr;
}

// Gold, diamonds and fate have no row: the slot keeps its empty frame.
void ItemUi::showNoItem(const Json& itemNo) {
    consolePrint("no item row for " + plat::toText(itemNo));
    for (const auto& part : {icon_, grade_, elementIcon_, countBg_}) part->setVisible(false);
    countText_->setVisible(false);
    // Without iconInfo_ a later press opens no bubble; hideInfo closes one that is already open.
    iconInfo_.reset();
    equipInfo_->hideInfo();
}

void ItemUi::setNewItemByID(const Json& itemNo, std::optional<int> shownGrade, std::optional<int> count) {
    const Json* row = itemRow(itemNo);
    if (!row) return showNoItem(itemNo);

    icon_->setVisible(true);
    // The placeholder goes in first, so a row whose imageFile is not a bare name still shows
    // something that fits its slot rather than the last item's icon.
    setIcon(*icon_, slotPlaceholder(intField(*row, "equipSlot")));
    const std::string imageFile = textField(*row, "imageFile");
    if (plat::isBareName(imageFile)) setIcon(*icon_, imageFile);

    const int gradeValue = shownGrade.value_or(intField(*row, "bornGrade"));
    const std::string gradeFrame = gradeIconFrame(gradeValue);
    grade_->setVisible(!gradeFrame.empty());
    if (!gradeFrame.empty()) setImage(*grade_, gradeFrame);

    // With one of the two fields at 0 the sum is simply the other: 3 + 0 gives element 3.
    const int element = intField(*row, "attackElement") + intField(*row, "defenseElement");
    const std::string elementName = elementFrame(element);
    elementIcon_->setVisible(!elementName.empty());
    if (!elementName.empty()) setIcon(*elementIcon_, elementName);

    const bool stacked = count && *count > 1;
    countBg_->setVisible(stacked);
    countText_->setVisible(stacked);
    if (stacked) countText_->setText(std::to_string(*count));

    const bool english = network_.getLanguage() == kLanguageEnglish;
    iconInfo_ = EquipInfoView{element, textField(*row, english ? "name_eng" : "name"), gradeValue,
                              row->contains("charLimit") ? intField(*row, "charLimit") : 20000};
}

void ItemUi::setItemView(const Json& view) {
    auto optionalInt = [&view](const char* key) -> std::optional<int> {
        const Json* value = plat::field(view, key);
        if (!value) return std::nullopt;
        // A missing or unreadable value counts as not given, and a fraction is cut off, so 2.9
        // becomes 2.
        auto number = plat::readNumber(*value);
        return number ? std::optional<int>(static_cast<int>(*number)) : std::nullopt;
    };
    setNewItemByID(view.value("itemNo", Json()), optionalInt("grade"), optionalInt("count"));
    // Runs after the item is set, even when it had no row, so the frame follows this view: a
    // missing quality reads as 0, which has no frame and hides the box.
    const std::string frame = qualityFrame(optionalInt("quality").value_or(0));
    qualityBox_->setVisible(!frame.empty());
    if (!frame.empty()) setImage(*qualityBox_, frame);
}

void ItemUi::setScale(double s) {
    icon_->scale(s, s);
    grade_->scale(s, s);
    elementIcon_->scale(s / 2, s / 2);
    // Worked from the current position, so the result builds on earlier calls. From the starting
    // 24, an s of 2 leaves it at 24 and an s of 3 moves it to 36.
    elementIcon_->setPosition(elementIcon_->x() * s / 2, elementIcon_->y() * s / 2);
    equipInfo_->display_obj()->setY(-340 - 110 * s);
}

}  // namespace ov

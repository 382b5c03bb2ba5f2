/*
 * Builds the pictures, texts and buttons of one list entry a single time and refills them for each
 * row it is given. The constructor leaves the group hidden, and fill copies the row, updates the
 * item slot and labels, picks either the gauge or the make button, then shows the group. The kept
 * copy is what the window later hands to its detail pop-up, so it must match what is on screen.
 */
#include "growth/special/specialequipbox.h"

#include "core/globals.h"
#include "growth/common/recordfields.h"
#include "growth/common/textrequest.h"
#include "growth/items/itemui.h"
#include "growth/special/specialrows.h"

namespace ov {

namespace {

using plat::Json;

// Places inside a box, from its centre.
constexpr double kSlotX = -135, kSlotY = -5, kLabelY = 55;
constexpr double kNameX = -65, kNameY = -50;
constexpr double kGaugeX = 10, kGaugeY = 5;
constexpr double kMakeX = 140, kMakeY = 35;

// Inserts the object and hands it back with its own type, so that creating, inserting and storing
// fit in one expression.
template <typename T>
std::shared_ptr<T> into(plat::Group& group, std::shared_ptr<T> object) {
    group.insert(object);
    return object;
}

}  // namespace

SpecialEquipBox::SpecialEquipBox(UIBase& window, plat::Group& parent, ModuleNetwork& network, plat::Input& input,
                                 std::function<void()> onOpen, std::function<void()> onMake)
    : window_(window) {
    group_ = std::make_shared<plat::Group>();
    parent.insert(group_);
    auto& g = *group_;
    // The box is a button so that a release on it opens the pop-up and a drag scrolls.
    frame_ = into(g, window.newButton({"bg_specialbox", "bg_specialbox", std::move(onOpen), {}}));

    slot_ = std::make_shared<ItemUi>(window.context(), network, input);
    slot_->initialize();
    // The slot lies over the frame button, which is the part meant to take the touch and open the
    // pop-up.
    slot_->disableTouch();
    slot_->bgBox()->setVisible(false);
    g.insert(slot_->display_obj());
    slot_->display_obj()->setPosition(kSlotX, kSlotY);
    slotLabel_ = into(g, window.newImage("text_list_weapon"));
    slotLabel_->setPosition(kSlotX, kLabelY);

    name_ = into(g, window.newText(textRequest(kNameX, kNameY, window.context().mainFont(), 20)));
    name_->setAnchorX(0);
    into(g, window.newImage("img_makegauge_frame"))->setPosition(kGaugeX, kGaugeY);
    fill_ = into(g, window.newImage("img_makegauge_fill"));
    fill_->setAnchorX(0);
    // With its anchor on the left edge at 10 - 64 = -54, the fill grows rightwards when refilled
    // and stays inside the centred gauge.
    fill_->setPosition(kGaugeX - kFillWidth / 2, kGaugeY);
    full_ = into(g, window.newImage("img_makegauge_full"));
    full_->setPosition(kGaugeX, kGaugeY);
    count_ = into(g, window.newCandyText("num_make", "0/0"));
    count_->setPosition(kGaugeX, kGaugeY);
    make_ = into(g, window.newButton({"btn_make_out", "btn_make_press", std::move(onMake), {}}));
    make_->setPosition(kMakeX, kMakeY);
    group_->setVisible(false);
}

void SpecialEquipBox::fill(const Json& row) {
    row_ = row;
    const int grade = intField(row, "grade");
    name_->setText(textField(row, "name"));
    slot_->setNewItemByID(row.value("equipNo", Json()), grade, 1);
    const std::string label = slotLabelFrame(intField(row, "equipSlot"));
    // A slot number without a label gives an empty name, which must not reach setImage; hiding the
    // picture also keeps the previous row's label from showing.
    slotLabel_->setVisible(!label.empty());
    if (!label.empty()) window_.setImage(*slotLabel_, label);

    const bool complete = materialsComplete(row);
    // These four are set on every fill because a box is reused: complete rows show the full gauge
    // and make button, others the fill and count. This branch also keeps the fill within the
    // gauge, since held is below needed; 3 of 4 asks for 0.75 * 128 = 96.
    full_->setVisible(complete);
    make_->setVisible(complete);
    count_->setVisible(!complete);
    fill_->setVisible(!complete);
    if (!complete) {
        // The fill is a frame of the gauge's full width, shrunk to the progress.
        fill_->setXScale(materialProgress(row) * kFillWidth / fill_->contentWidth());
        count_->setText(materialCountText(row));
    }
    group_->setVisible(true);
}

}  // namespace ov

/*
 * Shows one equipment row in detail and lists the stages that row names as sources. initialize
 * builds the fixed parts and loads the stage and background tables, so it has to run before
 * showInfo. Each refresh rewrites the item, name and count in place but throws away the stage list
 * and builds a new one, as its length depends on the row. Stage ids lead to stage records, and a
 * stage's map leads to its preview picture; a press on a shortcut passes the stage id to the map
 * scene.
 */
#include "growth/special/specialequippopup.h"

#include "core/console.h"
#include "core/functions.h"
#include "core/globals.h"
#include "growth/common/recordfields.h"
#include "growth/common/listview.h"
#include "growth/common/textrequest.h"
#include "growth/items/itemui.h"
#include "growth/shop/gachapopup.h"
#include "growth/special/specialrows.h"
#include "online/gateway/module_network.h"
#include "platform/scene/scene_manager.h"
#include "platform/storage/file_name.h"

namespace ov {

namespace {

using plat::Json;

constexpr double kSlotX = 330, kSlotY = 150;
constexpr double kStatX[] = {420, 580};
constexpr double kStatTop = 140, kStatGap = 28;
constexpr Rgb kHeadingColour{211, 209, 197};

// Places inside a stage entry (the list's coordinates).
constexpr double kEntryX = 228, kPreviewX = 60, kEntryTextX = 110, kShortcutX = 385;

// A number or a text of a table row as shown; "" when absent.
std::string shownField(const Json& row, const std::string& key) {
    // Other kinds of value, such as null, booleans or arrays, also give "", so they leave a gap in
    // the text instead of raw Json.
    const Json* value = plat::field(row, key);
    return value && (value->is_number() || value->is_string()) ? plat::toText(*value) : "";
}

}  // namespace

SpecialEquipPopup::SpecialEquipPopup(GameContext& context, ModuleNetwork& network, plat::Input& input,
                                     plat::SceneManager& scenes)
    : UIBase(context, equipShopSheet()),
      network_(network),
      input_(input),
      scenes_(scenes) {}

SpecialEquipPopup::~SpecialEquipPopup() = default;

void SpecialEquipPopup::initialize() {
    if (uiinitialized()) return;
    UIBase::initialize();
    // Both tables are read once here and then searched on each refresh, so later changes to the
    // source tables are not picked up.
    stageTable_ = network_.tableRows("json_stageinfo");
    bgTable_ = network_.tableRows("json_bginfo");
    const std::string font = context().mainFont();

    newBlackBg();
    newImage("bg_specialpopup")->setPosition(480, 330);
    slot_ = std::make_shared<ItemUi>(context(), network_, input_);
    slot_->initialize();
    slot_->disableTouch();
    slot_->bgBox()->setVisible(false);
    display_obj()->insert(slot_->display_obj());
    slot_->display_obj()->setPosition(kSlotX, kSlotY);
    removes.push_back(slot_);
    count_ = newCandyText("num_make", "0/0");
    count_->setPosition(kSlotX, kSlotY + 75);
    name_ = newText(textRequest(kStatX[0], 95, font, 24));
    name_->setAnchorX(0);
    // The stat lines were never filled in.
    for (int i = 0; i < kStatTexts; ++i) {
        auto stat = newText(textRequest(kStatX[i / 6], kStatTop + (i % 6) * kStatGap, font, 18, std::nullopt, "HP"));
        stat->setAnchorX(0);
        stats_[static_cast<std::size_t>(i)] = stat;
    }
    slotLabel_ = newImage("text_list_weapon");
    slotLabel_->setPosition(kSlotX, kSlotY + 110);
    newText(textRequest(480, 355, font, 22, kHeadingColour, kHeading));

    auto alive = alive_.watch();
    close_ = newButton({"btn_X_out",
                        "btn_X_press",
                        [this, alive] {
                            if (alive) hide();
                        },
                        {}});
    close_->setPosition(760, 55);
    display_obj()->setVisible(false);
}

void SpecialEquipPopup::showInfo(const Json& row) {
    show();
    refresh(row);
}

void SpecialEquipPopup::refresh(const Json& row) {
    const int grade = intField(row, "grade");
    // A grade without a known string leaves empty brackets after the name and does not stop the
    // refresh.
    name_->setText(textField(row, "name") + " [" + getGradeString(grade).value_or("") + "]");
    setGradeColor(*name_, grade);
    slot_->setNewItemByID(row.value("equipNo", Json()), grade);
    const std::string label = slotLabelFrame(intField(row, "equipSlot"));
    // The label is reused between rows, so it is hidden when this row's slot has none and shown
    // again when it has one.
    slotLabel_->setVisible(!label.empty());
    if (!label.empty()) setImage(*slotLabel_, label);
    count_->setText(materialCountText(row));
    refreshStageInfo(row);
}

void SpecialEquipPopup::refreshStageInfo(const Json& row) {
    // The first refresh has no list yet. Later ones must remove the old list before its pointer is
    // replaced, or its entries would stay on screen under the new ones.
    if (scrollView_) scrollView_->removeSelf();
    // Clearing is needed for the layout too: addStageEntry takes the next position from the number
    // of entries.
    entries_.clear();
    scrollView_ = newScrollView(verticalListOptions(kListLeft, kListTop, kListWidth, kListHeight));
    for (int i = 1; i <= kDropStages; ++i) {
        // The row's keys are numbered from 1, getStageID1 to getStageID3. An absent id, or one the
        // stage table does not hold, is skipped without leaving a hole in the list.
        const Json* id = plat::field(row, "getStageID" + std::to_string(i));
        const Json* stage = id ? findTable(stageTable_, "stageID", *id) : nullptr;
        if (stage) addStageEntry(*stage);
    }
}

// Follows the stage's map to the background row with that folderName and returns its picture name.
// A break anywhere in that chain gives "", which the caller has to handle.
std::string SpecialEquipPopup::previewFrame(const Json& stage) const {
    const Json* map = plat::field(stage, "map");
    const Json* row = map ? findTable(bgTable_, "folderName", *map) : nullptr;
    return row ? textField(*row, "mapPreviewFileName") : "";
}

void SpecialEquipPopup::addStageEntry(const Json& stage) {
    StageEntry entry;
    entry.stageID = stage.value("stageID", Json());
    // The position follows the entries already added, not the key number: 47, 141, 235. If the
    // second id is missing, the third stage moves up to 141.
    const double y = kFirstEntryY + static_cast<double>(entries_.size()) * kEntryGap;
    entry.frame = newImage("bg_getstage");
    entry.frame->setPosition(kEntryX, y);
    scrollView_->insert(entry.frame);

    const std::string preview = previewFrame(stage);
    // The name comes from table data, so it is checked against the sheet before an image is made
    // from it. On failure only the picture is left out; the text and the shortcut are still added.
    if (plat::isBareName(preview) && sheet()->hasFrame(preview)) {
        entry.preview = newImage(preview);
        entry.preview->setScale(kPreviewScale, kPreviewScale);
        entry.preview->setPosition(kPreviewX, y);
        scrollView_->insert(entry.preview);
    } else {
        consolePrint(preview + " is not exist! (stage preview)");
    }

    // The counts were never filled in: every stage reads 3 of 3.
    const std::string text = difficultyName(intField(stage, "difficult")) + " " + shownField(stage, "actNum") + "-" +
                             shownField(stage, "stageNum") + "\n" + shownField(stage, "stageName") + "\n(3/3)";
    entry.text = newText(textRequest(kEntryTextX, y, context().mainFont(), 16, std::nullopt, text));
    entry.text->setAnchorX(0);
    scrollView_->insert(entry.text);

    auto alive = alive_.watch();
    // The id is captured by value because the entry is moved into the vector below and cleared at
    // the next refresh, while the callback may be called later.
    entry.shortcut = newButton({"btn_shortcut_out",
                                "btn_shortcut_press",
                                [this, alive, id = entry.stageID] {
                                    if (alive) scenes_.gotoScene(kMapScene, Json{{"stageID", id}});
                                },
                                {}});
    entry.shortcut->setPosition(kShortcutX, y);
    scrollView_->insert(entry.shortcut);
    // Added last, since the vector's size gave this entry its position and now gives the next one.
    entries_.push_back(std::move(entry));
}

}  // namespace ov

/*
 * Shows a filtered copy of the "json_directinglist" rows a page at a time and turns a slot press
 * into a scene change that carries its own return address. initialize() has to run first, because
 * the drawing, paging and replay code uses the widgets it builds. run() then picks the first page,
 * and drawing works from currentPage_ and listed_ alone. Drawing also stores the script and id of
 * each row in its slot, which is where replay() takes them from.
 */
#include "story/memory/memory.h"

#include <algorithm>

#include "core/globals.h"
#include "core/services/ga.h"
#include "online/gateway/module_network.h"
#include "platform/scene/scene_manager.h"

namespace ov {

using plat::Json;

namespace {

SheetFields memoriesSheet() {
    SheetFields fields;
    fields.imageSheet = "images/ui/memories/memories.png";
    fields.imageSheetLua = "imageAtlases.memories";
    fields.initIcon = false;
    return fields;
}

// Slot places: two columns of three, filled column by column.
constexpr double kColumnX[2] = {250, 710};
// The three rows of a column stand at y 200, 330 and 460.
constexpr double kFirstRowY = 200, kRowGap = 130;
constexpr double kOutlineWidth = 275;

// A missing key and a null both give an empty text, so a row lacking a translation shows a blank
// line and still takes its slot.
std::string textIn(const Json& row, const std::string& key) {
    const Json* v = plat::field(row, key);
    if (!v || v->is_null()) return "";
    return plat::toText(*v);
}

}  // namespace

Memory::Memory(GameContext& context, ModuleNetwork& network, plat::SceneManager& scenes)
    : UIBase(context, memoriesSheet()),
      network_(network),
      scenes_(scenes) {}

Memory::~Memory() = default;

void Memory::initialize() {
    // A second call changes nothing, so the language and the list stay as they were when the
    // window was first built.
    if (uiinitialized()) return;
    UIBase::initialize();
    english_ = network_.getLanguage() == kLanguageEnglish;
    // The list keeps its own selection; the shared table stays whole.
    listed_.clear();
    for (const Json& row : network_.tableRows("json_directinglist")) {
        const Json* show = row.is_object() ? plat::field(row, "showMemory") : nullptr;
        // Only a real boolean false in showMemory hides a row. A row without the key, or with a
        // null, a number or a text there, stays listed, while a row that is no record is dropped.
        if (row.is_object() && !(show && show->is_boolean() && !show->get<bool>())) listed_.push_back(row);
    }
    // Every callback below captures this, so it also carries this watch and tests it first. The
    // buttons are shared pointers that the accessors hand out, and one may outlive the window.
    auto alive = alive_.watch();
    const std::string font = context().mainFont();

    newBlackBg();
    newImage("bg_memories")->setPosition(480, 340);
    newImage("img_memories_title")->setPosition(480, 60);
    for (int i = 0; i < kSlots; ++i) {
        Entry& e = memories_[static_cast<std::size_t>(i)];
        e.group = newGroup();
        // Slot i = 4 falls in column 4 / 3 = 1 and row 4 % 3 = 1, which places it at (710, 330).
        // The texts and the button are positioned relative to this group.
        e.group->setPosition(kColumnX[i / 3], kFirstRowY + kRowGap * (i % 3));
        auto plate = newImage("bg_memories_slot");
        e.group->insert(plate);
        auto text = [&](double x, double y, double size, std::array<int, 3> color, double width) {
            TextSpec textLook;
            textLook.x = x;
            textLook.y = y;
            textLook.width = width;
            textLook.font = font;
            textLook.fontSize = size;
            textLook.color = color;
            auto made = newText(textLook);
            made->setAnchor(0, 0);
            e.group->insert(made);
            return made;
        };
        e.sceneNum = text(-200, -50, 18, {177, 114, 27}, 0);
        e.title = text(-200, -25, 17, {52, 44, 24}, 0);
        e.mainText = text(-200, 2, 17, {174, 141, 79}, kOutlineWidth);
        e.button = newButton({"btn_memories_out",
                              "btn_memories_press",
                              [this, alive, i] {
                                  // replay() and memory() count slots from 1, while the loop
                                  // counts from 0.
                                  if (alive) replay(i + 1);
                              },
                              {}});
        e.button->setPosition(150, 0);
        e.group->insert(e.button);
    }
    leftArrow_ = newButton({"btn_azitarrow_out",
                            "btn_azitarrow_press",
                            [this, alive] {
                                if (alive) turnPage(-1);
                            },
                            {}});
    leftArrow_->setPosition(40, 340);
    rightArrow_ = newButton({"btn_azitarrow_out",
                             "btn_azitarrow_press",
                             [this, alive] {
                                 if (alive) turnPage(1);
                             },
                             {}});
    rightArrow_->setPosition(920, 340);
    rightArrow_->setRotation(180);
    closeButton_ = newButton({"btn_X_out",
                              "btn_X_press",
                              [this, alive] {
                                  if (alive) onX();
                              },
                              {}});
    closeButton_->setPosition(912, 48);
    hide();
}

// Needs the widgets of initialize(). It draws the first page but does not make the window visible;
// show() does that.
void Memory::run() {
    currentPage_ = 1;
    refresh();
}

void Memory::show() {
    context().ga().enterScene("azit/memory/");
    UIBase::show();
    // The registration lives as long as backKey_ holds it. onX() serves both the back key and the
    // close button, and gives the registration up.
    backKey_ = context().state().backKeys.push(BackHandler(
        [this, alive = alive_.watch()] {
            if (alive) onX();
        },
        this));
}

// Rounds up: 6 rows give (6 + 5) / 6 = 1 page and 7 rows give 2. An empty list still counts as one
// page, which keeps the upper bound in turnPage() from falling below the lower one.
int Memory::lastPage() const { return std::max(1, (static_cast<int>(listed_.size()) + kSlots - 1) / kSlots); }

void Memory::refresh() {
    refreshArrows();
    refreshMemories(currentPage_);
}

// Pages count from 1, so page 2 starts at row 6. The page is not stored here, and the arrows
// follow currentPage_, not this argument.
void Memory::refreshMemories(int page) {
    const std::string suffix = english_ ? "_eng" : "";
    for (int i = 0; i < kSlots; ++i) {
        Entry& e = memories_[static_cast<std::size_t>(i)];
        const std::size_t index = static_cast<std::size_t>((page - 1) * kSlots + i);
        if (index >= listed_.size()) {
            e.group->setVisible(false);
            // The slot keeps the script and id of the row it showed before, so disabling the
            // button is what makes replay() refuse it.
            e.button->setEnabled(false);
            continue;
        }
        const Json& row = listed_[index];
        e.group->setVisible(true);
        e.sceneNum->setText(textIn(row, "No" + suffix));
        e.title->setText(textIn(row, "Title" + suffix));
        e.mainText->setText(textIn(row, "Outline" + suffix));
        const Json* script = plat::field(row, "startScript");
        const Json* id = plat::field(row, "directingID");
        // These are copies for replay(). A row without the key stores null, so nothing from the
        // previous page lingers in a slot that is in use.
        e.fileName = script ? *script : Json();
        e.id = id ? *id : Json();
        const Json info = id ? network_.progress().getEventSceneInfo(*id) : Json();
        const Json* opened = info.is_object() ? plat::field(info, "opened") : nullptr;
        // Anything short of a boolean true counts as not opened: a row without an id, an id with
        // no record, or a record without the flag. Such a slot stays readable but faint, and its
        // button does nothing.
        const bool replayable = opened && opened->is_boolean() && opened->get<bool>();
        e.group->setAlpha(replayable ? 1 : 0.3);
        e.button->setEnabled(replayable);
    }
}

void Memory::refreshArrows() {
    leftArrow_->setVisible(currentPage_ > 1);
    rightArrow_->setVisible(currentPage_ < lastPage());
}

void Memory::turnPage(int step) {
    // Stepping past either end stays on that page and merely redraws it.
    currentPage_ = std::clamp(currentPage_ + step, 1, lastPage());
    refresh();
}

void Memory::replay(int slot) {
    const Entry& e = memory(slot);
    // Guards calls that do not come from the button itself, since an empty or unopened slot is
    // marked only by its disabled button.
    if (!e.button->isEnabled()) return;
    off();
    const std::string current = scenes_.currentName();
    // The cut-scene is told where to return. When the manager reports no current scene name, the
    // hideout is used.
    const Json params{{"scene", e.fileName}, {"id", e.id}, {"returnScene", current.empty() ? kHideoutScene : current}};
    scenes_.gotoScene(kEventScene, params);
}

void Memory::onX() {
    context().ga().enterScene("before");
    off();
    backKey_.reset();
}

}  // namespace ov

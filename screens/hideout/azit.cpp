/*
 * Shows four heroes in a sideways scrolling room, with the hideout's level panel and buttons that
 * lead to other scenes or open windows. initialize() builds the room and its slots once; run()
 * then calls refresh(), which writes the record into the panel and sets the look of each slot from
 * the player's progress. The diary, memory and hero windows are made when first opened and kept
 * until removeAll(). Button callbacks check a watch on alive_ before they touch the room, so a
 * late one does nothing.
 */
#include "screens/hideout/azit.h"

#include <cmath>

#include "actors/heroes/playercharacter.h"
#include "core/console.h"
#include "core/functions.h"
#include "core/globals.h"
#include "platform/app/error.h"
#include "online/gateway/module_network.h"
#include "platform/runtime/runtime.h"
#include "platform/scene/scene_manager.h"
#include "screens/hideout/azitinfo.h"
#include "story/diary/diary.h"
#include "story/memory/memory.h"

namespace ov {

using plat::Json;

namespace {

struct Prop {
    const char* frame;
    double x, y;
};

// Room coordinates; later props stand behind earlier ones.
constexpr Prop kProps[] = {
    {"agit_01", 300, 90},  {"agit_02", 560, 150},  {"agit_03", 900, 120}, {"agit_05", 1110, 210},
    {"agit_06", 250, 300}, {"agit_07", 1010, 330}, {"agit_08", 520, 420}, {"agit_09", 1180, 450},
    {"agit_10", 80, 170},  {"agit_11", 900, 500},
};
// Kept out of kProps because it is placed after the figures and so stands in front of them.
constexpr Prop kFrontProp{"agit_04", 460, 590};

struct SlotPlace {
    int code;
    double x, y;
};
// The hero and the centre of the figure for each slot. buildRoom() reads this with the index of
// charGroups_, so the two must have the same length.
constexpr SlotPlace kSlots[] = {{20001, 396, 246}, {20003, 130, 370}, {20004, 638, 228}, {20002, 779, 386}};

constexpr double kSelectBelowFeet = 22;
constexpr double kPanelX = 150, kPanelY = 44;
constexpr double kButtonY = 578;

// A null pointer or a value that is not a number reads as "0", so a missing field still gives a
// label.
std::string plainNumber(const Json* value) {
    return value && value->is_number() ? plat::numberToText(value->get<double>()) : "0";
}

}  // namespace

SheetFields Azit::sheetFields() {
    SheetFields fields;
    fields.imageSheet = "images/ui/azitscene/azitscene.png";
    fields.imageSheetLua = "imageAtlases.azitscene";
    fields.initIcon = false;
    return fields;
}

Azit::Azit(GameContext& context, ModuleNetwork& network)
    : UIBase(context, sheetFields()),
      network_(network),
      heroes_(context, network),
      lock_(network, context.runtime().app().tweens()),
      marks_(network) {
    // Row order stands for the level: the first row is level 1. A row without a numeric maxExp
    // still adds a 0, otherwise the levels after it would move down by one.
    for (const Json& row : network_.tableRows("json_azitlevelinfo")) {
        const Json* maxExp = plat::field(row, "maxExp");
        maxExps_.push_back(maxExp && maxExp->is_number() ? maxExp->get<double>() : 0);
    }
}

Azit::~Azit() = default;

void Azit::initialize() {
    if (uiinitialized()) return;
    UIBase::initialize();
    // Read once; refresh() picks the wording of the level line by it.
    english_ = network_.getLanguage() == kLanguageEnglish;
    buildRoom();
    buildButtons();
}

// The order of insertion is the drawing order: floor, props, hero slots, front prop. Changing it
// changes what covers what.
void Azit::buildRoom() {
    plat::ScrollViewOptions options;
    options.width = 960;
    options.height = 640;
    options.hideBackground = true;
    options.verticalScrollDisabled = true;
    options.isBounceEnabled = false;
    scroll_ = newScrollView(options);
    auto place = [this](const char* frame, double x, double y) {
        auto picture = newImage(frame);
        picture->setScale(kRoomScale, kRoomScale);
        picture->setPosition(x, y);
        scroll_->insert(picture);
        return picture;
    };
    auto base = newImage("agit_12");
    base->setScale(kRoomScale, kRoomScale);
    // The top left corner becomes the origin, so the prop and slot coordinates count from the
    // corner of the room.
    base->setAnchor(0, 0);
    scroll_->insert(base);
    scroll_->setScrollWidth(base->contentWidth() * kRoomScale);
    // Goes backwards, so "agit_11" is inserted first and "agit_01" last, on top of the others.
    for (auto it = std::rbegin(kProps); it != std::rend(kProps); ++it) place(it->frame, it->x, it->y);
    for (std::size_t i = 0; i < charGroups_.size(); ++i) {
        charGroups_[i].charID = kSlots[i].code;
        charGroups_[i].centre = {kSlots[i].x, kSlots[i].y};
        buildSlot(charGroups_[i]);
    }
    front_ = place(kFrontProp.frame, kFrontProp.x, kFrontProp.y);
}

// Places a figure, its level text and its selection plate around the slot's centre. With a centre
// y of 246 and a figure 100 high, the feet are at 296 and the plate and button at 318.
void Azit::buildSlot(Slot& slot) {
    slot.pc = heroes_.build(slot.charID, nullptr, nullptr);
    plat::check(slot.pc != nullptr, "the hideout has no figure for hero " + std::to_string(slot.charID));
    scroll_->insert(slot.pc->display_obj());
    slot.pc->figure().runVillageActions("azit_unselect");
    slot.pc->figure().setPosFoot(slot.centre.x, slot.centre.y + slot.pc->figure().height() / 2);

    const double foot = slot.centre.y + slot.pc->figure().height() / 2;
    slot.level = newCandyText("num_charalv", "LV. 1");
    slot.level->setPosition(slot.centre.x, slot.centre.y - slot.pc->figure().height() / 2 - kLevelAboveHead);
    scroll_->insert(slot.level);
    // The plate and the select button share one spot; refreshSlot() shows one and hides the other.
    slot.selected = newImage("bg_select");
    slot.selected->setPosition(slot.centre.x, foot + kSelectBelowFeet);
    scroll_->insert(slot.selected);
    // The callback keeps the hero's code rather than the slot, and onSelect() takes it from there.
    const int code = slot.charID;
    auto alive = alive_.watch();
    slot.select = newButton({"btn_select_out", "btn_select_press",
                             [this, alive, code] {
                                 if (alive) onSelect(code);
                             },
                             // A drag that starts on the button scrolls the room.
                             [this, alive](const plat::ButtonEvent& e) {
                                 if (!alive || e.phase != plat::TouchPhase::Moved) return;
                                 // Only the sideways distance counts, as the room does not scroll
                                 // up or down. A shorter move leaves the touch with the button, so
                                 // a slightly unsteady tap still selects.
                                 if (std::abs(e.x - e.xStart) < plat::ScrollView::kDragThreshold) return;
                                 // The scroll view takes touch events, so the button event is
                                 // copied into one, start point included, before the view takes
                                 // over the finger.
                                 plat::TouchEvent touch;
                                 touch.phase = e.phase;
                                 touch.x = e.x;
                                 touch.y = e.y;
                                 touch.xStart = e.xStart;
                                 touch.yStart = e.yStart;
                                 touch.id = e.touchId;
                                 touch.time = runtime().app().getTimer();
                                 scroll_->takeFocus(touch);
                             }});
    slot.select->setPosition(slot.centre.x, foot + kSelectBelowFeet);
    scroll_->insert(slot.select);
}

void Azit::buildButtons() {
    newImage("bg_azitlv_back")->setPosition(kPanelX, kPanelY);
    newImage("bg_azitlv")->setPosition(kPanelX, kPanelY);
    TextSpec level;
    level.x = kPanelX;
    level.y = kPanelY - 11;
    level.font = context().mainFont();
    level.fontSize = 20;
    level.color = std::array<int, 3>{255, 240, 200};
    levelText_ = newText(level);
    // Copies the level line's font and colour; only the height and size differ.
    TextSpec exp = level;
    exp.y = kPanelY + 13;
    exp.fontSize = 15;
    expText_ = newText(exp);

    auto alive = alive_.watch();
    // Makes one bottom button from its name, which gives both frame names and the key that
    // button() looks up later.
    auto make = [this, alive](const std::string& name, double x, void (Azit::*action)()) {
        auto button = newButton({"btn_" + name + "_out",
                                 "btn_" + name + "_press",
                                 [this, alive, action] {
                                     if (alive) (this->*action)();
                                 },
                                 {}});
        button->setPosition(x, kButtonY);
        buttons_[name] = button;
        return button;
    };
    make("diary", 70, &Azit::onDiary);
    make("memories", 175, &Azit::onMemories);
    make("inven", 680, &Azit::toEquip);
    make("town", 785, &Azit::toTown);
    make("battle", 890, &Azit::toStageSelect);
    // The diary button is the one handed to the lock, which gets its exclamation mark along with
    // it.
    diaryButton_.button = buttons_["diary"];
    diaryButton_.exc = newImage("icon_exclamation_small");
    diaryButton_.exc->setPosition(100, kButtonY - 30);
}

// The room is refreshed before the parameters are read, so a diary asked for with show = "diary"
// opens over current data. Other values are ignored.
void Azit::run(const Json& azitRecord, const Json& params) {
    refresh(&azitRecord);
    const Json* show = plat::field(params, "show");
    if (show && show->is_string() && show->get<std::string>() == "diary") onDiary();
}

void Azit::refresh(const Json* azitRecord) {
    // Null or anything but an object keeps the last record, so a caller can redraw without having
    // one at hand.
    if (azitRecord && azitRecord->is_object()) azitData_ = *azitRecord;
    const Json* level = plat::field(azitData_, "level");
    const Json* exp = plat::field(azitData_, "exp");
    levelText_->setText(fillText(english_ ? "Homebase Lv.%s" : "아지트 레벨 Lv.%s", {plainNumber(level)}));
    const double at = level && level->is_number() ? level->get<double>() : 0;
    const auto row = static_cast<std::size_t>(at);
    // The level must be a whole number inside the table. Level 6 reads maxExps_[5]; level 0 has no
    // row, and 2.5 is cut to 2, no longer matches and takes the other branch.
    if (at >= 1 && row <= maxExps_.size() && at == static_cast<double>(row)) {
        expText_->setText(fillText("(%s / %s)", {plainNumber(exp), plat::numberToText(maxExps_[row - 1])}));
    } else {
        // A level the table does not reach: the experience alone.
        consolePrint("no json_azitlevelinfo row for hideout level " + plainNumber(level));
        expText_->setText(fillText("(%s)", {plainNumber(exp)}));
    }
    for (Slot& slot : charGroups_) refreshSlot(slot);
    lock_.checkButton(diaryButton_, kDiaryContent);
}

// Gives a slot one of three looks: the current hero has the plate, an owned one the select button,
// and one not owned the button with a grey figure. The current hero is never greyed, even if the
// progress calls it locked.
void Azit::refreshSlot(Slot& slot) {
    const Json hero = network_.progress().getCharInfo(slot.charID);
    slot.level->setText("LV. " + plainNumber(plat::field(hero, "level")));
    // A hero of whom the player state holds no record is not owned.
    const bool owned = !network_.progress().getIfCharLocked(slot.charID);
    const bool current = slot.charID == network_.getCurrentCharacter();
    if (!current && !owned) {
        slot.selected->setVisible(false);
        // The button stays for a hero not owned, so the info window can be opened on it too.
        slot.select->setVisible(true);
        slot.pc->figure().runVillageActions("azit_deactivate");
        slot.pc->figure().setGrayScale(true);
        return;
    }
    slot.selected->setVisible(current);
    slot.select->setVisible(!current);
    slot.pc->dress().refreshLook();
    // Must stand between the new look and the pose: refreshLook() can leave a figure outside the
    // room, and keepInRoom() resets the state of one it puts back.
    keepInRoom(slot);
    slot.pc->figure().runVillageActions(current ? "azit_select" : "azit_unselect");
    slot.pc->figure().setGrayScale(false);
}

// Puts a figure without a parent back into the scroll view, at the same foot point as buildSlot().
// A figure still in place is left alone.
void Azit::keepInRoom(Slot& slot) {
    if (slot.pc->display_obj()->parent()) return;
    scroll_->insert(slot.pc->display_obj());
    // The insert put the figure on top, so the front prop has to be raised over it again.
    front_->toFront();
    slot.pc->figure().setPosFoot(slot.centre.x, slot.centre.y + slot.pc->figure().height() / 2);
    // The new figure plays no pose yet.
    slot.pc->setState(HeroState::none);
}

void Azit::toTown() { runtime().scenes().gotoScene(kVillageScene); }

void Azit::toEquip() { runtime().scenes().gotoScene(kEquipScene); }

void Azit::toStageSelect() { runtime().scenes().gotoScene(kMapSelectScene); }

// Makes the diary on first use and shows the same one afterwards. Reached from its button and from
// run().
void Azit::onDiary() {
    if (!diary_) {
        diary_ = std::make_shared<Diary>(context(), runtime().app(), network_, marks_, pageSets_);
    }
    if (!diary_->uiinitialized()) {
        diary_->initialize();
        display_obj()->insert(diary_->display_obj());
    }
    diary_->show();
    diary_->refresh();
    // Checked again after the diary has opened, so its button and mark follow what the opening
    // changed.
    lock_.checkButton(diaryButton_, kDiaryContent);
}

void Azit::onMemories() {
    if (!memory_) {
        memory_ = std::make_shared<Memory>(context(), network_, runtime().scenes());
    }
    // Asked apart from the creation, so the window is set up and inserted once however often it is
    // opened.
    if (!memory_->uiinitialized()) {
        memory_->initialize();
        display_obj()->insert(memory_->display_obj());
    }
    memory_->run();
    memory_->show();
}

void Azit::onSelect(int code) {
    if (!info_) {
        info_ = std::make_shared<AzitInfo>(context(), network_, heroes_);
    }
    if (!info_->uiinitialized()) {
        // The window is given the room itself, so it can reach back into it; the room must outlive
        // it.
        info_->initialize(*this);
        display_obj()->insert(info_->display_obj());
    }
    info_->show();
    info_->showInfo(code);
}

// Raises an error for a code without a slot, so callers need no check on the result.
const Azit::Slot& Azit::slotOf(int code) const {
    for (const Slot& slot : charGroups_)
        if (slot.charID == code) return slot;
    plat::raise("the hideout has no slot for hero " + std::to_string(code));
}

// Throws for an unknown name, and for every name before initialize() or after removeAll().
const std::shared_ptr<plat::Button>& Azit::button(const std::string& name) const { return buttons_.at(name); }

void Azit::stop() {
    UIBase::stop();
    for (Slot& slot : charGroups_)
        if (slot.pc) slot.pc->stop();
    if (diary_) diary_->stop();
    if (memory_) memory_->stop();
    if (info_) info_->stop();
}

void Azit::removeAll() {
    if (!uiinitialized()) return;
    // Last built first: the windows, then the figures, then the room.
    if (info_) info_->removeAll();
    if (memory_) memory_->removeAll();
    if (diary_) diary_->removeAll();
    // Dropping the pointers lets a later opening build new windows instead of using removed ones.
    info_.reset();
    memory_.reset();
    diary_.reset();
    for (auto it = charGroups_.rbegin(); it != charGroups_.rend(); ++it) {
        if (it->pc) it->pc->removeAll();
        it->pc.reset();
    }
    UIBase::removeAll();
    // Done last, so the map does not hold on to buttons of a room that is gone.
    buttons_.clear();
}

}  // namespace ov

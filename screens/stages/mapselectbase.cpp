/*
 * Keeps one selection (difficulty, act, stage, page and stage id) and draws the list from it.
 * Building copies the tables and creates the widgets hidden; show then picks the selection and
 * takes the back key, and refresh draws. The shown rows come from filters laid over each other:
 * active stages, then those of the difficulty, then those of the act. Taps change the selection
 * and call refresh again, while the start buttons hand the selected id to the entry chain, which
 * reports back through hooks.
 */
#include "screens/stages/mapselectbase.h"

#include "core/functions.h"
#include "core/gateway_view.h"
#include "core/globals.h"
#include "core/services/ga.h"
#include "core/services/sfx.h"
#include "growth/common/recordfields.h"
#include "growth/common/textrequest.h"
#include "online/gateway/module_network.h"
#include "platform/runtime/runtime.h"
#include "screens/common/mapselectsheet.h"
#include "screens/hunt/hunt.h"

namespace ov {

using plat::Json;

namespace {

struct Refusal {
    const char *subject, *text;
};
const Refusal kRefusalKo{"입장 불가", "이전 막의 모든 장을 클리어해야 합니다."};
const Refusal kRefusalEn{"Impossible entry", "You must clear all scenes of the previous Act."};

// Anything that is not an array becomes an empty one, so the loops over the tables simply find no
// rows.
Json copyOf(const Json& rows) { return rows.is_array() ? rows : Json::array(); }

}  // namespace

MapSelectBase::MapSelectBase(StageListContext context)
    : UIBase(context.game, mapSelectSheet()),
      runtime_(context.game.runtime()),
      network_(context.network),
      des_(context.game, context.network, context.game.runtime().input()),
      chain_(context.game, context.network, std::move(context.enter)) {}

MapSelectBase::~MapSelectBase() = default;

bool MapSelectBase::english() const { return network_.getLanguage() == kLanguageEnglish; }

void MapSelectBase::initialize() {
    if (uiinitialized()) return;
    UIBase::initialize();
    stageTable_ = copyOf(network_.tableRows("json_stageinfo"));
    bgTable_ = copyOf(network_.tableRows("json_bginfo"));
    auto alive = alive_.watch();

    newBlackBg();
    newImage("bg_map_frame")->setPosition(480, 330);
    // The first two titles are the left and right halves of the bar, the right one mirrored below;
    // the decoration and the title text share the centre at x 480.
    const double titleX[] = {300, 660, 480, 480};
    for (std::size_t i = 0; i < titles_.size(); ++i) {
        titles_[i] = newImage(i == 3 ? "text_mapsellect" : i == 2 ? "bg_topbutton2_img" : "bg_topbutton");
        titles_[i]->setPosition(titleX[i], 40);
    }
    titles_[1]->setXScale(-1);
    newButton({"btn_back_out",
               "btn_back_press",
               [this, alive] {
                   if (alive) onBack();
               },
               {}})
        ->setPosition(60, 40);
    for (int d = 1; d <= kDifficulties; ++d) {
        auto button = newImage("btn_difficulty" + std::to_string(d) + "_out");
        button->setPosition(650 + (d - 1) * 95, 95);
        button->addTapListener([this, alive, d](const plat::TapEvent&) {
            if (alive) pressDifficulty(d);
            return true;
        });
        difficultyButtons_[static_cast<std::size_t>(d - 1)] = button;
    }
    buildSlots();
    // The panel hands back the item slots it made, and the list keeps them in `removes` along with
    // the hunt window.
    for (auto& hunt : des_.build(
             *this,
             [this, alive] {
                 if (alive) pressEnter();
             },
             [this, alive] {
                 if (alive) pressConsecutive();
             }))
        removes.push_back(hunt);
    buildHuntCorner();
    // The list stays hidden after building until show is called.
    hide();
}

void MapSelectBase::buildSlots() {
    auto alive = alive_.watch();
    // The selection frame and each slot's frame sit behind the pictures as borders.
    selectFrame_ = newImage("img_stage_select");
    for (int i = 1; i <= kSlotsPerPage; ++i) {
        StageSlot& s = slots_[static_cast<std::size_t>(i - 1)];
        const double x = kFirstSlotX + (i - 1) * kSlotStep;
        s.frame = newImage("bg_stage_frame");
        s.frame->setPosition(x, kSlotY);
        s.picture = newImage("img_stage_preview");
        s.picture->setPosition(x, kSlotY);
        // The handler holds the slot's number, not its stage, because the same slot shows a
        // different row on each page; selectSlot reads the row at the time of the tap.
        s.picture->addTapListener([this, alive, i](const plat::TapEvent&) {
            if (alive) selectSlot(i);
            return true;
        });
        s.strip = newImage("bg_stage_strip");
        s.strip->setPosition(x, kSlotY + 45);
        s.number = newCandyText("num_scene", "1");
        s.number->setPosition(x, kSlotY + 45);
        s.grade = newImage("icon_lock");
        s.grade->setPosition(x + 50, kSlotY - 35);
    }
    arrows_ = newGroup();
    // Both arrows differ only in image, place and step: -1 goes a page back, 1 a page on, and
    // turnPage wraps at the ends.
    auto arrow = [this, alive](const char* normal, const char* over, double x, int step) {
        auto button = newButton({normal,
                                 over,
                                 [this, alive, step] {
                                     if (alive) turnPage(step);
                                 },
                                 {}});
        button->setPosition(x, kSlotY);
        arrows_->insert(button);
    };
    arrow("btn_arrow_left_out", "btn_arrow_left_press", 40, -1);
    arrow("btn_arrow_right_out", "btn_arrow_right_press", 920, 1);
}

void MapSelectBase::buildHuntCorner() {
    huntCorner_ = newGroup();
    huntCorner_->setPosition(820, 150);
    huntCorner_->insert(newImage("bg_hunt"));
    // The hunts have no backend: the buttons are there and do nothing.
    for (int tag : {1, 10}) {
        auto button = newButton({tag == 1 ? "btn_hunt_out" : "btn_hunt10_out",
                                 tag == 1 ? "btn_hunt_press" : "btn_hunt10_press",
                                 [] {},
                                 {}});
        button->setPosition(tag == 1 ? -45 : 45, 20);
        huntCorner_->insert(button);
    }
    auto tickets = newText(textRequest(0, -22, "Georgia", 20));
    const Json* user = plat::field(network_.data(), "user");
    tickets->setText(comma_value(user ? numberField(*user, "hunting_ticket", 0) : 0.0));
    huntCorner_->insert(tickets);
    // refreshStages hides the corner again at each redraw, so showing it only lasts if done after
    // that call.
    huntCorner_->setVisible(false);
    hunt_ = std::make_shared<Hunt>(context(), network_, runtime_.input());
    hunt_->initialize();
    display_obj()->insert(hunt_->display_obj());
    removes.push_back(hunt_);
}

// Whatever is raised last ends on top, so the order here is the drawing order: selection frame,
// then for each slot frame, picture, strip, number and grade, then the arrows. A kind that creates
// images after the common initialize needs this call to keep them from covering the slots.
void MapSelectBase::raiseSlots() {
    selectFrame_->toFront();
    for (StageSlot& s : slots_) {
        for (plat::DisplayObject* part : std::initializer_list<plat::DisplayObject*>{
                 s.frame.get(), s.picture.get(), s.strip.get(), s.number.get(), s.grade.get()})
            part->toFront();
    }
    arrows_->toFront();
}

// Finds the background row whose folder equals the stage's map and takes its preview name; the
// first match wins. The result is empty when the stage has no map or no row matches, so callers
// check that the sheet has the frame before using it.
std::string MapSelectBase::previewFrame(const Json& stage) const {
    const Json* map = plat::field(stage, "map");
    if (!map) return "";
    for (const Json& row : bgTable_) {
        const Json* folder = plat::field(row, "folderName");
        if (folder && *folder == *map) return textField(row, "mapPreviewFileName");
    }
    return "";
}

void MapSelectBase::show(const std::optional<Json>& stageId) {
    UIBase::show();
    const Json* row = stageId ? findTable(stageTable_, "stageID", *stageId) : nullptr;
    if (row) {
        currentDifficulty_ = intField(*row, "difficult", 1);
        currentAct_ = intField(*row, "actNum", 1);
        currentStage_ = intField(*row, "stageNum", 1);
        currentPage_ = pageOfStage(currentStage_);
        currentStageID_ = *stageId;
    } else {
        // The order matters: the act is looked up among the stages of the difficulty just set, and
        // the stage among those of the act just set. With no open stage all three fall back to 1.
        currentDifficulty_ = getLastDifficulty();
        currentAct_ = getLastAct();
        currentStage_ = 1;
        if (std::optional<Json> last = getLastStage()) selectStage(*last);
        currentPage_ = pageOfStage(currentStage_);
    }
    auto alive = alive_.watch();
    backKey_ = context().state().backKeys.push(BackHandler(
        [this, alive] {
            if (alive) onBack();
        },
        this));
}

void MapSelectBase::selectStage(const Json& stage) {
    currentStage_ = intField(stage, "stageNum", 1);
    const Json* id = plat::field(stage, "stageID");
    // A row without an id leaves a null id rather than the id of the stage selected before.
    currentStageID_ = id ? *id : Json();
    currentPage_ = pageOfStage(currentStage_);
}

void MapSelectBase::selectAct(int act, const Json& stage) {
    currentAct_ = act;
    selectStage(stage);
}

// The stages are drawn before the description because refreshStages may set the current stage id
// from the selected slot, and refreshDes looks its row up by that id.
void MapSelectBase::refresh() {
    refreshTitles();
    refreshTab();
    refreshStages();
    refreshDes();
    refreshArrows();
}

// Goes through the whole list and keeps the last open row, so a locked stage in between does not
// end the search. Last means last in table order, not the highest stage number. Empty when none is
// open.
std::optional<Json> MapSelectBase::getLastOpenedStage(const Json& stages) {
    const Json& records = network_.progress().getStageInfos();
    std::optional<Json> last;
    for (const Json& stage : stages)
        if (isStageOpen(stage, records)) last = stage;
    return last;
}

int MapSelectBase::getLastDifficulty() {
    std::optional<Json> last = getLastOpenedStage(getActiveStages());
    return last ? intField(*last, "difficult", 1) : 1;
}

int MapSelectBase::getLastAct() {
    std::optional<Json> last = getLastOpenedStage(getDifficultyStages());
    return last ? intField(*last, "actNum", 1) : 1;
}

std::optional<Json> MapSelectBase::getLastStage() { return getLastOpenedStage(getActStages()); }

Json MapSelectBase::getActiveStages() {
    Json active = Json::array();
    const int hero = network_.getCurrentCharacter();
    for (const Json& row : stageTable_)
        if (listsStage(row, stageType_, hero, weekDay_)) active.push_back(row);
    return active;
}

// Without an argument the current difficulty is used. The lookup falls back to 0, which none of
// the buttons 1 to 3 stands for, so a row without a difficulty is not listed under them.
Json MapSelectBase::getDifficultyStages(std::optional<int> difficulty) {
    Json stages = Json::array();
    for (const Json& row : getActiveStages())
        if (intField(row, "difficult", 0) == difficulty.value_or(currentDifficulty_)) stages.push_back(row);
    return stages;
}

Json MapSelectBase::getActStages(std::optional<int> act) {
    Json stages = Json::array();
    for (const Json& row : getDifficultyStages())
        if (intField(row, "actNum", 0) == act.value_or(currentAct_)) stages.push_back(row);
    return stages;
}

void MapSelectBase::refreshStages() {
    const Json stages = getActStages();
    const Json& records = network_.progress().getStageInfos();
    const int n = static_cast<int>(stages.size());
    // Rounds up to whole pages: with five slots, 5 stages give 1 page and 6 give 2. An empty act
    // has 0 pages.
    maxPage_ = n == 0 ? 0 : (n - 1) / kSlotsPerPage + 1;
    selectFrame_->setVisible(false);
    huntCorner_->setVisible(false);
    for (int i = 1; i <= kSlotsPerPage; ++i) {
        StageSlot& s = slots_[static_cast<std::size_t>(i - 1)];
        // Position in the act's list, counted from 1: slot 3 of page 2 is stage 8.
        const int k = (currentPage_ - 1) * kSlotsPerPage + i;
        for (plat::DisplayObject* part : std::initializer_list<plat::DisplayObject*>{
                 s.picture.get(), s.grade.get(), s.number.get(), s.frame.get(), s.strip.get()})
            part->setVisible(false);
        // A slot past the end is only hidden and still holds the row it showed last, which is why
        // selectSlot checks the picture's visibility.
        if (k > n) continue;
        s.stage = stages[static_cast<std::size_t>(k - 1)];
        const bool locked = !isStageOpen(s.stage, records);
        s.stage["locked"] = locked;
        s.stage["previewFrame"] = previewFrame(s.stage);
        if (sheet()->hasFrame(s.stage["previewFrame"].get<std::string>()))
            setImage(*s.picture, s.stage["previewFrame"].get<std::string>());
        s.number->setText(plat::toText(s.stage["stageNum"]));
        for (plat::DisplayObject* part :
             std::initializer_list<plat::DisplayObject*>{s.picture.get(), s.number.get(), s.frame.get(), s.strip.get()})
            part->setVisible(true);
        const int rank = clearRank(records, s.stage["stageID"]);
        if (locked) {
            setImage(*s.grade, "icon_lock");
            s.grade->setVisible(true);
            s.picture->setAlpha(0.5);
        } else {
            // A rank outside 1 to 8 leaves the grade hidden, as the loop above set it.
            if (rank >= 1 && rank <= 8) {
                setImage(*s.grade, stageGradeFrame(rank));
                s.grade->setVisible(true);
            }
            // Slots are reused between pages, so the half transparency of a locked stage must be
            // undone here.
            s.picture->setAlpha(1);
        }
        // Compares a list position with a stage number, so it relies on the act's rows being in
        // order and numbered from 1. When the page does not hold the selected stage, the frame
        // stays hidden and the id keeps its value.
        if (k == currentStage_) {
            selectFrame_->setPosition(s.picture->x(), s.picture->y());
            selectFrame_->setVisible(true);
            currentStageID_ = s.stage["stageID"];
        }
    }
}

void MapSelectBase::refreshDes() {
    // The panel describes the stage the start buttons enter.
    const Json& records = network_.progress().getStageInfos();
    for (const Json& row : getActStages()) {
        const Json* id = plat::field(row, "stageID");
        if (!id || plat::readNumber(*id) != plat::readNumber(currentStageID_)) continue;
        // Works on a copy, because the lock state and preview name are added for the panel.
        Json stage = row;
        stage["locked"] = !isStageOpen(stage, records);
        stage["previewFrame"] = previewFrame(stage);
        des_.refresh({stage, Json(currentAct_), network_.progress().getStageRunCount(*id)});
        described_ = std::move(stage);
        return;
    }
    described_ = nullptr;
    des_.clear();
}

void MapSelectBase::refreshArrows() {
    std::optional<Json> last = getLastStage();
    // Depends on the last open stage, not on the number of pages: an act of 8 stages with only the
    // first 4 open shows no arrows, and they appear once stage 6 is open.
    arrows_->setVisible(last && intField(*last, "stageNum", 0) >= kSlotsPerPage + 1);
}

void MapSelectBase::onBack() {
    context().ga().enterScene("before");
    hide();
    backKey_.reset();
}

void MapSelectBase::switchOff() {
    off();
    backKey_.reset();
}

void MapSelectBase::selectSlot(int i) {
    const StageSlot& s = slots_[static_cast<std::size_t>(i - 1)];
    const Json* locked = plat::field(s.stage, "locked");
    // Refuses a slot that is hidden, never filled or locked, before any sound or change of
    // selection.
    if (!s.picture->isVisible() || !locked || *locked == true) return;
    context().sfx().play("UI_touch.wav");
    currentStage_ = intField(s.stage, "stageNum", 1);
    const Json* id = plat::field(s.stage, "stageID");
    currentStageID_ = id ? *id : Json();
    refresh();
}

void MapSelectBase::showRefusal() {
    const Refusal& r = english() ? kRefusalEn : kRefusalKo;
    network_.ui().showPopup(r.subject, r.text, {});
}

void MapSelectBase::pressDifficulty(int difficulty) {
    // Checked before anything changes, so a refused difficulty leaves the present selection as it
    // was.
    if (!getLastOpenedStage(getDifficultyStages(difficulty))) return showRefusal();
    currentDifficulty_ = difficulty;
    currentAct_ = getLastAct();
    currentStage_ = 1;
    if (std::optional<Json> last = getLastStage()) selectStage(*last);
    currentPage_ = pageOfStage(currentStage_);
    refresh();
}

// Moves the page only; the selected stage stays, and with it the one the start buttons enter. Of 3
// pages, back from 1 leads to 3 and on from 3 leads to 1. The page count is that of the last
// refreshStages.
void MapSelectBase::turnPage(int step) {
    currentPage_ += step;
    if (currentPage_ < 1) currentPage_ = maxPage_;
    if (currentPage_ > maxPage_) currentPage_ = 1;
    refresh();
}

// The hooks are given by position and must follow the order in EntryHooks: refresh, close,
// switchOff. Each tests the life token, because the chain can wait on the backend and the list may
// be gone when it calls.
EntryHooks MapSelectBase::entryHooks() {
    auto alive = alive_.watch();
    return {[this, alive] {
                if (alive) refresh();
            },
            [this, alive] {
                if (alive) onBack();
            },
            [this, alive] {
                if (alive) switchOff();
            }};
}

void MapSelectBase::pressEnter() { chain_.run(currentStageID_, entryHooks()); }

void MapSelectBase::pressConsecutive() { chain_.runConsecutive(currentStageID_, entryHooks()); }

}  // namespace ov

/*
 * Builds the stage-select map and turns taps on its areas into opened stage lists, popups or scene
 * changes. initialize() places the pictures and buttons and must run before the other methods,
 * since they use the controls and the two borrowed lists without testing them. A tap runs a press
 * method, which shows a list and then has the content lock check that area's button again. The
 * advent area has two looks, a button and a closed picture, chosen from the open advent number
 * held by the network module. A tap on the closed picture downloads data first and decides again
 * from the new number.
 */
#include "screens/worldmap/worldmap.h"

#include "core/functions.h"
#include "core/gateway_view.h"
#include "growth/common/recordfields.h"
#include "online/gateway/module_network.h"
#include "platform/runtime/runtime.h"
#include "screens/common/mapselectsheet.h"

namespace ov {

using plat::Json;

namespace {

constexpr const char* kVillageScene = "scene.villagescene.villagescene";
constexpr const char* kEquipScene = "scene.equipscene.equipscene";

}  // namespace

WorldMap::WorldMap(StageListContext context)
    : UIBase(context.game, mapSelectSheet()),
      network_(context.network),
      enter_(context.enter),
      lock_(context.network, context.game.runtime().app().tweens()),
      dungeon_(std::make_shared<Dungeon>(context)),
      advent_(std::make_shared<Advent>(context)) {
    // The callback reaches lock_ through this, so the panel must not call it once the map is gone.
    // The panel is only constructed here; pressSkill() initializes it on first use.
    skill_ =
        std::make_shared<SkillPanel>(context.game, network_, [this](const std::string& key) { lock_.setIfBeen(key); });
}

WorldMap::~WorldMap() = default;

void WorldMap::initialize(MapSelect& adventure, WeekDay& weekly) {
    // A repeated call returns before the two lists are stored, so different lists passed while the
    // map is initialized are ignored. Both are kept as plain pointers and must outlive their use
    // here.
    if (uiinitialized()) return;
    UIBase::initialize();
    adventure_ = &adventure;
    weekly_ = &weekly;
    auto alive = alive_.watch();
    // Wraps a method so that it runs only while the map lives. The watch is copied into the
    // closure and tested before self is touched, because a button or picture may still hold the
    // closure after the map is destroyed.
    auto guarded = [alive](WorldMap* self, void (WorldMap::*action)()) {
        return [alive, self, action] {
            if (alive) (self->*action)();
        };
    };
    // The frame name is a stem for two pictures: "btn_back" gives "btn_back_out" and
    // "btn_back_press".
    auto button = [&](const std::string& frame, double x, double y, void (WorldMap::*action)()) {
        auto b = newButton({frame + "_out", frame + "_press", guarded(this, action), {}});
        b->setPosition(x, y);
        return b;
    };
    auto mark = [&](double x, double y) {
        auto exc = newImage("icon_exc");
        exc->setPosition(x, y);
        return exc;
    };
    // Gives a plain picture the same guarded tap that button() gives a button.
    auto tapped = [&](const std::shared_ptr<plat::Sprite>& picture, void (WorldMap::*action)()) {
        picture->addTapListener([fn = guarded(this, action)](const plat::TapEvent&) {
            fn();
            return true;
        });
    };

    newImage("bg_worldmap")->setPosition(480, 320);
    controls_.adventure = button("btn_area_adventure", 250, 330, &WorldMap::pressAdventure);
    controls_.weekly.button = button("btn_area_weekly", 520, 230, &WorldMap::pressWeekly);
    controls_.weekly.exc = mark(600, 175);
    controls_.dungeon.button = button("btn_area_dungeon", 730, 400, &WorldMap::pressDungeon);
    controls_.advent.button = button("btn_area_advent", 470, 470, &WorldMap::pressAdvent);
    controls_.adventClosed = newImage("img_area_advent_closed");
    controls_.adventClosed->setPosition(470, 470);
    tapped(controls_.adventClosed, &WorldMap::pressClosedAdvent);
    controls_.special = newImage("img_area_special");
    controls_.special->setPosition(790, 190);
    controls_.tower = newImage("img_area_tower");
    controls_.tower->setPosition(120, 160);
    // Both sealed areas share one handler, and the seal takes its position from the picture it
    // covers, so moving an area moves its seal too.
    for (const auto& sealed : {controls_.special, controls_.tower}) {
        sealed->setFilter(plat::FilterKind::Grayscale);
        tapped(sealed, &WorldMap::pressSealed);
        newImage("img_seal")->setPosition(sealed->x(), sealed->y());
    }
    controls_.back = button("btn_back", 60, 590, &WorldMap::onBack);
    controls_.equip.button = button("btn_equip", 780, 590, &WorldMap::pressEquip);
    controls_.equip.exc = mark(815, 550);
    controls_.skill.button = button("btn_skill", 890, 590, &WorldMap::pressSkill);
    controls_.skill.exc = mark(925, 550);

    dungeon_->initialize();
    advent_->initialize();
    display_obj()->insert(dungeon_->display_obj());
    display_obj()->insert(advent_->display_obj());
    // The skill panel is listed for removal here although its own initialize() may never have run
    // by then.
    removes.push_back(dungeon_);
    removes.push_back(advent_);
    removes.push_back(skill_);
    // Comes last because the lock check works on the buttons and marks created above.
    applyLocks();
}

void WorldMap::applyLocks() {
    lock_.checkButton(controls_.equip, "equip");
    lock_.checkButton(controls_.skill, "skill");
    lock_.checkButton(controls_.dungeon, "dungeon");
    lock_.checkButton(controls_.advent, "advent");
    lock_.checkButton(controls_.weekly, "weeklyStage");
}

void WorldMap::removeAll() {
    // The base teardown runs first, then the borrowed lists are forgotten without being destroyed;
    // initialize() sets them again.
    UIBase::removeAll();
    adventure_ = nullptr;
    weekly_ = nullptr;
}

void WorldMap::showMapSelect(const std::optional<Json>& stageId) {
    adventure_->show(stageId);
    adventure_->refresh();
}

void WorldMap::showWeekDay(const std::optional<Json>& stageId) {
    // The weekly list draws itself when the fresh stage records come.
    weekly_->show(stageId);
}

void WorldMap::showDungeon(const std::optional<Json>& stageId) {
    dungeon_->show(stageId);
    dungeon_->refresh();
}

bool WorldMap::showListOf(const Json& stageId) {
    // The rows stay in a local because row points into them and is read after the search.
    const Json stages = network_.tableRows("json_stageinfo");
    const Json* row = findTable(stages, "stageID", stageId);
    if (!row) return false;
    switch (intField(*row, "type", 0)) {
        case kAdventureStage: showMapSelect(stageId); return true;
        case kWeeklyStage: showWeekDay(stageId); return true;
        case kDungeonStage: showDungeon(stageId); return true;
        default: return false;
    }
}

void WorldMap::show() {
    UIBase::show();
    // A missing or non-numeric number counts as 0, which means closed. With 0 the button gives way
    // to the closed picture and the lock is not asked; with 2, say, the lock check decides about
    // the button.
    if (plat::numberOr(network_.boxes().getAdventOpenNo(), 0) == 0) {
        controls_.advent.button->setVisible(false);
        controls_.adventClosed->setVisible(true);
        return;
    }
    lock_.checkButton(controls_.advent, "advent");
    // The closed picture goes only if the button is really visible after the lock check. When the
    // lock keeps the button hidden, the picture stays as it was, so the area does not become
    // empty.
    if (controls_.advent.button->isVisible()) controls_.adventClosed->setVisible(false);
}

void WorldMap::onBack() { enter_(kVillageScene, Json::object()); }

void WorldMap::pressAdventure() { showMapSelect(std::nullopt); }

void WorldMap::pressWeekly() {
    weekly_->show(std::nullopt);
    // show() checks only the advent button again, so this one is checked here after its list
    // opens.
    lock_.checkButton(controls_.weekly, "weeklyStage");
}

void WorldMap::pressDungeon() {
    showDungeon(std::nullopt);
    lock_.checkButton(controls_.dungeon, "dungeon");
}

void WorldMap::openAdvent() {
    // The advent number is renewed before the list is shown and refreshed, so that both steps work
    // with the current advent.
    advent_->refreshAdventNo();
    advent_->show(std::nullopt);
    advent_->refresh();
    lock_.checkButton(controls_.advent, "advent");
}

void WorldMap::pressAdvent() { openAdvent(); }

void WorldMap::pressClosedAdvent() {
    // The picture may be out of date, as an advent can open while the map is on screen. alive_ is
    // passed along because the reply uses this.
    network_.cloud().getDataInfos(
        alive_,
        [this](const Json&) {
            const bool english = network_.getLanguage() == kLanguageEnglish;
            if (plat::numberOr(network_.boxes().getAdventOpenNo(), 0) == 0) {
                network_.ui().showPopup(
                    english ? "Advent Dungeon did not open." : "강림던전이 닫혔습니다",
                    english ? "Please enter at the next advent time!" : "다음 강림시간에 입장해 주세요!", {});
                return;
            }
            // Switches the area from the closed picture to the button before the list opens, using
            // the number just downloaded.
            show();
            openAdvent();
        },
        "show");
}

void WorldMap::pressSealed() {
    const bool english = network_.getLanguage() == kLanguageEnglish;
    network_.ui().showPopup(
        "???", english ? "This area needs to be\nunlocked for access." : "아직 봉인이 풀리지 않았습니다.", {});
}

void WorldMap::pressEquip() { enter_(kEquipScene, Json::object()); }

void WorldMap::pressSkill() {
    // The first press initializes the panel and inserts its display object; later presses skip
    // this, so it is not inserted twice. The refresh runs on every press, with the character
    // current at that moment.
    if (!skill_->uiinitialized()) {
        skill_->initialize(nullptr);
        display_obj()->insert(skill_->display_obj());
    }
    skill_->show();
    skill_->refresh(network_.getCurrentCharacter());
    lock_.checkButton(controls_.skill, "skill");
}

void WorldMap::showAdvent(const Json& stageId) {
    network_.cloud().getDataInfos(
        alive_,
        [this, stageId](const Json&) {
            if (plat::numberOr(network_.boxes().getAdventOpenNo(), 0) == 0) {
                advent_->show(stageId);
                advent_->refresh();
                return;
            }
            controls_.advent.button->setVisible(false);
            controls_.adventClosed->setVisible(false);
        },
        "show");
}

}  // namespace ov

#pragma once
// worldmap: the stage-select map, one area per stage list (adventure, weekly,
// secret dungeon, advent) and two sealed areas, with shortcuts to the
// equipment scene and the skill panel. It owns the secret-dungeon and advent
// lists and the skill panel; the scene owns the other two lists.

#include <memory>
#include <optional>

#include "core/ui/uibase.h"
#include "growth/skills/skill.h"
#include "platform/app/life_token.h"
#include "screens/common/contentlock.h"
#include "screens/stages/advent.h"
#include "screens/stages/dungeon.h"
#include "screens/stages/mapselect.h"
#include "screens/stages/weekday.h"

namespace ov {

inline constexpr const char* kMapSelectScene = "scene.mapselectscene.mapselectscene";

class WorldMap : public UIBase {
public:
    explicit WorldMap(StageListContext context);
    ~WorldMap() override;
    const char* displayName() const override { return "worldmap"; }

    void initialize(MapSelect& adventure, WeekDay& weekly);
    void showMapSelect(const std::optional<plat::Json>& stageId);
    void showWeekDay(const std::optional<plat::Json>& stageId);
    void showDungeon(const std::optional<plat::Json>& stageId);
    // Opens the list of a stage's type (adventure, weekly, secret dungeon);
    // false for any other type or an unknown stage.
    bool showListOf(const plat::Json& stageId);
    // The advent look: the open or the closed advent area.
    void show() override;
    void onBack();
    // No screen calls it: downloads the tables, then opens the advent list
    // with the stage when no advent is open, else hides the advent areas.
    void showAdvent(const plat::Json& stageId);

    void pressAdventure();
    void pressWeekly();
    void pressDungeon();
    void pressAdvent();
    void pressClosedAdvent();
    void pressSealed();
    void pressEquip();
    void pressSkill();

    Dungeon& dungeon() { return *dungeon_; }
    Advent& advent() { return *advent_; }
    SkillPanel& skillPanel() { return *skill_; }
    struct Controls {
        std::shared_ptr<plat::Button> adventure, back;
        MarkedButton weekly, dungeon, advent, equip, skill;
        std::shared_ptr<plat::Sprite> adventClosed, special, tower;
    };
    const Controls& controls() const { return controls_; }
    void removeAll() override;

private:
    void applyLocks();
    void openAdvent();

    ModuleNetwork& network_;
    SceneEntry enter_;
    ContentLock lock_;
    std::shared_ptr<Dungeon> dungeon_;
    std::shared_ptr<Advent> advent_;
    std::shared_ptr<SkillPanel> skill_;
    MapSelect* adventure_ = nullptr;
    WeekDay* weekly_ = nullptr;
    Controls controls_;
    plat::LifeToken alive_;
};

}  // namespace ov

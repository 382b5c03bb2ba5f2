#pragma once
// What the player state says of the heroes and the hideout: the current hero
// record, every hero's record, the stages, the equipment list, the hideout
// with its diaries and scene marks, and the limits of their levels.

#include <optional>

#include "platform/json/json_util.h"

namespace ov {

class PlayerState;

class PlayerProgress {
public:
    explicit PlayerProgress(PlayerState& state) : state_(state) {}

    // The current hero record (null before the first load).
    plat::Json& getChar();
    // kDefaultHero while no hero is loaded.
    int getCurrentCharacter() const;
    std::optional<double> getSkillPoint() const;
    double getLastRebirthTime() const;
    // The hero's record, or a level-1 record when the player has none.
    plat::Json getCharInfo(int code) const;
    bool getIfCharLocked(int code) const;
    const plat::Json& getEquipments() const;
    const plat::Json& getStageInfos() const;
    std::optional<double> getStageRunCount(const plat::Json& stageId) const;
    void setStages(plat::Json stages);

    double getAzitLevel() const;
    // With an id: that row or null; without: the whole list.
    plat::Json getDiaryInfo(const std::optional<plat::Json>& id = std::nullopt) const;
    plat::Json getEventSceneInfo(const std::optional<plat::Json>& id = std::nullopt) const;

    int getMaxGrade() const { return 8; }
    int getMaxCharLevel() const { return 70; }
    int getMaxAzitLevel() const { return 40; }

private:
    const plat::Json* record(const char* key) const;

    PlayerState& state_;
};

}  // namespace ov

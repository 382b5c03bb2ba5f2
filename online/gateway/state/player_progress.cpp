/*
 * Answers questions about heroes, stages and the azit straight from the JSON tree that PlayerState
 * owns, keeping no copy of its own. Reads start at record() or at the state's list(), and tolerate
 * a missing branch by giving a default, null or nothing. Whatever PlayerState loads or restores is
 * therefore visible at the next call.
 */
#include "online/gateway/state/player_progress.h"

#include "core/functions.h"
#include "core/gateway_view.h"
#include "online/gateway/state/player_state.h"
#include "online/records/record_fields.h"

namespace ov {

using plat::Json;

namespace {

// A list's row by id, or the whole list without one.
Json listOrRow(const Json* list, const std::optional<Json>& id) {
    if (!id) return list ? *list : Json::array();
    // The row points into the list, so it is returned as a copy that outlives later changes to the
    // state.
    const Json* row = list ? findTable(*list, "id", *id) : nullptr;
    return row ? *row : Json();
}

}  // namespace

const Json* PlayerProgress::record(const char* key) const { return plat::field(state_.data(), key); }

// Indexing creates a null entry when there is no hero record yet, which is why this accessor
// cannot be const.
Json& PlayerProgress::getChar() { return state_.data()["char"]; }

int PlayerProgress::getCurrentCharacter() const {
    const Json* hero = record("char");
    const Json* code = hero ? plat::field(*hero, "code") : nullptr;
    // A load without a hero leaves an empty object here, which also ends in the default.
    return code && code->is_number() ? code->get<int>() : kDefaultHero;
}

std::optional<double> PlayerProgress::getSkillPoint() const {
    const Json* hero = record("char");
    const Json* points = hero ? plat::field(*hero, "skill_point") : nullptr;
    if (!points || !points->is_number()) return std::nullopt;
    return points->get<double>();
}

double PlayerProgress::getLastRebirthTime() const {
    const Json* hero = record("char");
    return hero ? numberIn(*hero, "last_rebirth_time") : 0;
}

Json PlayerProgress::getCharInfo(int code) const {
    const Json* chars = record("chars");
    if (const Json* hero = chars ? plat::field(*chars, std::to_string(code)) : nullptr) return *hero;
    return Json{{"code", code}, {"level", 1}, {"exp", 0}, {"acc_level", 1}, {"awake_count", 0}};
}

bool PlayerProgress::getIfCharLocked(int code) const {
    const Json* chars = record("chars");
    return !(chars && plat::field(*chars, std::to_string(code)));
}

const Json& PlayerProgress::getEquipments() const { return state_.list("equipments"); }
const Json& PlayerProgress::getStageInfos() const { return state_.list("stages"); }

std::optional<double> PlayerProgress::getStageRunCount(const Json& stageId) const {
    const Json* row = findTable(getStageInfos(), "stageId", stageId);
    // No row gives nothing rather than 0, so a caller can tell an unrecorded stage from a counted
    // one.
    if (!row) return std::nullopt;
    return numberIn(*row, "run_count");
}

void PlayerProgress::setStages(Json stages) { state_.data()["stages"] = std::move(stages); }

double PlayerProgress::getAzitLevel() const {
    const Json* azit = record("azit");
    return azit ? numberIn(*azit, "level") : 0;
}

Json PlayerProgress::getDiaryInfo(const std::optional<Json>& id) const {
    const Json* azit = record("azit");
    return listOrRow(azit ? plat::field(*azit, "diary_info") : nullptr, id);
}

Json PlayerProgress::getEventSceneInfo(const std::optional<Json>& id) const {
    const Json* azit = record("azit");
    return listOrRow(azit ? plat::field(*azit, "eventscene_info") : nullptr, id);
}

}  // namespace ov

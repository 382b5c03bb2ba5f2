/*
 * Narrows the adventure list to the stages of one advent. The open advent's number is read at
 * construction and held in adventNo_; getActiveStages() filters by that copy, so a changed number
 * shows up only after refreshAdventNo().
 */
#include "screens/stages/advent.h"

#include "core/services/ga.h"
#include "online/gateway/module_network.h"

namespace ov {

using plat::Json;

Advent::Advent(StageListContext context) : MapSelect(std::move(context), {150, 28}) { refreshAdventNo(); }

void Advent::initialize() {
    if (uiinitialized()) return;
    MapSelect::initialize();
    setStageType(kAdventStage);
}

void Advent::show(const std::optional<Json>& stageId) {
    context().ga().enterScene("mapselect/advent/");
    MapSelectBase::show(stageId);
}

void Advent::refreshAdventNo() { adventNo_ = plat::numberOr(network_.boxes().getAdventOpenNo(), 0); }

Json Advent::getActiveStages() {
    Json active = Json::array();
    // The hero is read on every call, unlike the advent number, so a change of hero needs no
    // refresh here.
    const int hero = network_.getCurrentCharacter();
    for (const Json& row : stageTable())
        if (listsAdventStage(row, hero, adventNo_)) active.push_back(row);
    return active;
}

void Advent::refreshTitles() { showTitleSet("bg_advent", "bg_underground_img", false, "text_mapsellect_advent"); }

void Advent::refreshTab() {
    MapSelect::refreshTab();
    // Relabelled after the base's refresh, so that these labels are the last ones set.
    relabelTabs(english() ? "Advent" : "강림 던전");
}

void Advent::refreshDes() {
    MapSelectBase::refreshDes();
    const Json* number = plat::field(describedStage(), "stageNum");
    // A stageNum of 7 gives "Advent Dungeon 7F"; without the field the number is left out.
    const std::string floor = number ? plat::toText(*number) : "";
    des_.numberLine().setText(english() ? "Advent Dungeon " + floor + "F" : "강림 던전 " + floor + "층");
}

}  // namespace ov

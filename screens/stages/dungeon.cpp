/*
 * Adapts the adventure list to the secret dungeon: initialize() sets the stage type once, and the
 * refresh overrides put in its own titles, tab labels and floor line.
 */
#include "screens/stages/dungeon.h"

#include "core/services/ga.h"
#include "growth/common/recordfields.h"

namespace ov {

using plat::Json;

Dungeon::Dungeon(StageListContext context) : MapSelect(std::move(context), {140, 28}) {}

void Dungeon::initialize() {
    if (uiinitialized()) return;
    MapSelect::initialize();
    setStageType(kDungeonStage);
}

void Dungeon::show(const std::optional<Json>& stageId) {
    context().ga().enterScene("mapselect/dungeon/");
    MapSelectBase::show(stageId);
}

void Dungeon::refreshTitles() {
    showTitleSet("bg_underground", "bg_underground_img", true, "text_mapsellect_underground");
}

void Dungeon::refreshTab() {
    // The base goes first; the labels set after it are the ones that stay.
    MapSelect::refreshTab();
    relabelTabs(english() ? "Secret" : "비밀 던전");
}

void Dungeon::refreshDes() {
    MapSelectBase::refreshDes();
    const Json* number = plat::field(describedStage(), "stageNum");
    // A stageNum of 3 gives "Secret Dungeon B3"; a missing one leaves the number out.
    const std::string floor = number ? plat::toText(*number) : "";
    des_.numberLine().setText(english() ? "Secret Dungeon B" + floor : "비밀 던전 지하 " + floor + "층");
}

}  // namespace ov

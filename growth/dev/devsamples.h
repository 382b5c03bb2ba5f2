#pragma once
// Sample data for the growth development scenes when no backend answered: a
// few equipment and skill rows and one player with hero 20001, so the
// widgets read on placeholder art in a headless run.

#include "platform/json/json_util.h"

namespace ov {

class ModuleNetwork;

// Per-hero skill values of levels 1..99 (row n = level n).
plat::Json sampleSkillLevelRows();
// Skill prices: row n = reaching level n, 100 n gold and one point.
plat::Json sampleSkillCostRows();

// Puts the sample tables into the main box (not saved) where a table is missing.
void seedSampleTables(ModuleNetwork& network);
// Without a loaded player state: the sample player, records rebuilt.
void loadSamplePlayer(ModuleNetwork& network);

}  // namespace ov

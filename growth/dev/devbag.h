#pragma once
// The sample bag of the equipment development scenes when no backend
// answered: the equipment tables (where missing) and a player whose hero
// 20001 carries fifteen items over the weapon and ring tabs, one worn by
// 20001, one ring worn by 20003 and a grade-8 sword at its cap.

namespace ov {

class ModuleNetwork;

void loadSampleBag(ModuleNetwork& network);

}  // namespace ov

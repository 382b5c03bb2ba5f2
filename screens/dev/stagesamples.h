#pragma once
// Sample stages for the stage-select screens when no backend answered: two
// acts of adventure stages (the second of seven), secret-dungeon, weekly and
// advent stages, the preview table, the unlock table, and the growth sample
// player raised to hideout level 5 with a few stages cleared.

namespace ov {

class ModuleNetwork;

// Tables only where the main box has none; the player only when none is loaded.
void seedStageSamples(ModuleNetwork& network);

}  // namespace ov

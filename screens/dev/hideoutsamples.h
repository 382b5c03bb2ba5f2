#pragma once
// Sample data for entering the hideout directly (--scene) without a player:
// the sample bag's player (hero 20001 current, 20003 owned and wearing a
// ring, 20002 and 20004 not owned) at hideout level 6, with the hideout
// level table, the unlock table where it is missing, and hero level rows.

namespace ov {

class ModuleNetwork;

void seedHideoutSamples(ModuleNetwork& network);

}  // namespace ov

#pragma once
// Sample data for entering the village directly (--scene) without a player:
// a hero at hideout level 6, three mails for the postman, a few townspeople
// and one notice banner. Nothing is changed for a player who is logged in.

namespace ov {

class ModuleNetwork;

void seedVillageSamples(ModuleNetwork& network);

}  // namespace ov

#pragma once
// Sample data for entering the village directly (--scene) without a player:
// the hideout's sample player (screens/dev/hideoutsamples), three mails for the postman, a few
// townspeople and one notice banner. Nothing is changed for a player who is logged in.

namespace ov {

class ModuleNetwork;

void seedVillageSamples(ModuleNetwork& network);

}  // namespace ov

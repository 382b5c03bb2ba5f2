/*
 * Fills in the base pet's skin table and shadow at construction, so both are ready when initialize
 * looks them up.
 */
#include "actors/olderpets/pet_toffee.h"

#include <utility>

#include "actors/effects/effecttables.h"

namespace ov {

pet_toffee::pet_toffee(ActorServices& services, OlderActorBase& older, std::string artDirectory)
    : pet(services, older, std::move(artDirectory)) {
    using effecttables::run;
    PetSkin toffee;
    toffee.imageSheet = "images/enemy/toffee.png";
    toffee.imageSheetAtlas = "imageAtlases.toffee";
    toffee.sequence = {run("die", 46, 3, 300, false), run("hit", 49, 2, 200, false), run("stun", 49, 1, 200, false),
                       run("run", 51, 6, 600, true)};
    toffee.xScale = -1;
    toffee.yScale = 1;
    toffee.character = {100, 450};
    // The stats record's skinName must equal this key, or initialize fails its skin check.
    skins_[kSkin] = toffee;
    shadow_ = PetShadow{"images/etcs/shadow.png", {-3, 10}, 0.3, 0.2};
}

}  // namespace ov

#pragma once
// The closed set of hero classes by hero number.

#include <memory>

#include "actors/heroes/playercharacter.h"

namespace ov {

// A new, not yet initialised hero; nothing for a number that is no hero.
std::shared_ptr<PlayerCharacter> heroClassTable(int charNo, ActorServices& services, HeroServices& hero);

}  // namespace ov

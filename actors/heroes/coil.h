#pragma once
// Coil (20004): a gun. Everything but its art, sounds and effect pool is
// Elfarcher's, down to the action rows of 20002 and the combo entry.

#include "actors/heroes/elfarcher.h"

namespace ov {

class Coil : public Elfarcher {
public:
    static constexpr int kCharNo = 20004;

    Coil(ActorServices& services, HeroServices& hero) : Elfarcher(services, hero, kCharNo) {}
};

}  // namespace ov

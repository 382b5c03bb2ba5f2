/*
 * Turns a hero number into a newly built hero of the matching class. A number without a case gives
 * a null pointer, which the caller has to check, so a new hero needs its case here.
 */
#include "actors/heroes/heroregistry.h"

#include "actors/heroes/berserker.h"
#include "actors/heroes/coil.h"
#include "actors/heroes/elfarcher.h"
#include "actors/heroes/zuzur.h"

namespace ov {

std::shared_ptr<PlayerCharacter> heroClassTable(int charNo, ActorServices& services, HeroServices& hero) {
    switch (charNo) {
        case Zuzur::kCharNo: return std::make_shared<Zuzur>(services, hero);
        case Elfarcher::kCharNo: return std::make_shared<Elfarcher>(services, hero);
        case Berserker::kCharNo: return std::make_shared<Berserker>(services, hero);
        case Coil::kCharNo: return std::make_shared<Coil>(services, hero);
        default: return nullptr;
    }
}

}  // namespace ov

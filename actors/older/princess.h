#pragma once
// class.princess (label "Princess"): an older hero prototype that defines no
// operations, only class fields in a layout the current hero base does not
// read (stats, attack records with push delays, step timings, SP costs,
// animations in place of actions). Its fields ship as
// assets/battle/older/princess.json; it is constructed, never armed.

#include "actors/heroes/playercharacter.h"

namespace ov {

class Princess : public PlayerCharacter {
public:
    static constexpr const char* kModule = "class.princess";
    static constexpr const char* kLabel = "Princess";

    Princess(ActorServices& services, HeroServices& hero);

    // The whole set of class fields as shipped.
    const plat::Json& classFields() const { return fields_; }

private:
    Princess(ActorServices& services, HeroServices& hero, plat::Json fields);

    plat::Json fields_;
};

}  // namespace ov

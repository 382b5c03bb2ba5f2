#pragma once
// "shadowsoldier_golddrop": a toffee that scatters a little gold, scaled by
// its level, on every hit it takes.

#include "actors/enemies/toffee.h"

namespace ov {

class GoldDropSoldier : public Toffee {
public:
    using Toffee::Toffee;

    bool hit(const combatResult& result) override;
    // One hit's gold: a draw from 5 x level to 15 x level, tenths rounded half up.
    int hitGold();
};

}  // namespace ov

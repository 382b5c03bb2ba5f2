#pragma once
// "toffee": a walking enemy with a short death: it stops where it is, plays
// its death and goes back to the pool when that ends, without fading.

#include "actors/enemies/shadowsoldier.h"

namespace ov {

class Toffee : public ShadowSoldier {
public:
    using ShadowSoldier::ShadowSoldier;
    void die() override;
};

}  // namespace ov

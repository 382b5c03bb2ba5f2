#pragma once
// "ghoul": a plain walking enemy with a slow fading death.

#include "actors/enemies/shadowsoldier.h"

namespace ov {

class Ghoul : public ShadowSoldier {
public:
    using ShadowSoldier::ShadowSoldier;
};

}  // namespace ov

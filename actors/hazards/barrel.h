#pragma once
// "barrel": a walking enemy that breaks with a crash when it dies.

#include "actors/enemies/shadowsoldier.h"

namespace ov {

class Barrel : public ShadowSoldier {
public:
    static constexpr const char* kBreakSound = "obstacle_break.wav";

    using ShadowSoldier::ShadowSoldier;
    void die() override;
};

}  // namespace ov

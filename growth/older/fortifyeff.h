#pragma once
// fortifyeff: an overlay on the upgrade sheet that only lays a near-clear
// layer over the screen which swallows touches. Nothing uses it.

#include "core/ui/uibase.h"

namespace ov {

class FortifyEff : public UIBase {
public:
    FortifyEff(GameContext& context);
    void initialize() override;
};

}  // namespace ov

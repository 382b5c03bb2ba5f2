#pragma once
// What the stats panel needs of the current hero's figure outside battle:
// dressing it, placing it, hiding its shadow and letting it run in place.

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "platform/display/node.h"

namespace ov {

class HeroFigure {
public:
    virtual ~HeroFigure() = default;
    // Dresses the figure in the hero's worn items (it may rebuild its group).
    virtual void refreshLook() = 0;
    virtual void setPos(std::optional<double> x, std::optional<double> y) = 0;
    virtual void hideShadow() = 0;
    virtual void runVillageActions(const std::string& key) = 0;
    // The village pose standing and facing left.
    virtual void standLeft() = 0;
    // Ends its timers, tweens and animation.
    virtual void stop() = 0;
    // The figure's image group, as it is now.
    virtual std::shared_ptr<plat::DisplayObject> imageGroup() = 0;
    virtual void show() = 0;
    virtual void hide() = 0;
    virtual void removeAll() = 0;
};

// Builds the figure of a hero number, initialised without a layer setter.
using HeroFigureFactory = std::function<std::unique_ptr<HeroFigure>(int hero)>;

}  // namespace ov

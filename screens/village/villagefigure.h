#pragma once
// What the village asks of the hero it walks: the figure operations of a hero
// outside battle. VillageHero (villagehero.h) is the real hero; tests use a fake.

#include <memory>
#include <optional>
#include <string>

#include "platform/display/node.h"

namespace ov {

class VillageFigure {
public:
    virtual ~VillageFigure() = default;
    virtual void setInit() = 0;
    // An absent coordinate stays as it was.
    virtual void setPos(std::optional<double> x, std::optional<double> y) = 0;
    virtual plat::Point getPos() const = 0;
    virtual void moveTo(std::optional<double> x, std::optional<double> y, double ms) = 0;
    virtual void standLeft() = 0;
    virtual void standRight() = 0;
    virtual void walkLeft() = 0;
    virtual void walkRight() = 0;
    // The run pose that way, and the figure moves dx points.
    virtual void left(double dx) = 0;
    virtual void right(double dx) = 0;
    // The last village pose given; empty before the first.
    virtual const std::string& state() const = 0;
    virtual void stop() = 0;
    virtual void removeAll() = 0;
};

}  // namespace ov

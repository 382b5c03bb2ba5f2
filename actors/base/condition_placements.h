#pragma once
// Where a condition kind's effect sprite sits on its actor, from the
// downloaded table "json_conditioninfo": scale texts ("*0.8" is the scale
// itself, "1" is multiplied by the actor's scale) and offsets as fractions
// of the actor image's width and height.

#include <map>
#include <optional>
#include <string>

#include "platform/json/json_util.h"

namespace plat {
class Box;
}

namespace ov {

struct conditionPlacement {
    std::string xScale = "1", yScale = "1";
    double posX = 0, posY = 0;

    // The sprite's scale on one axis for an actor of the given scale.
    static double scaleFor(const std::string& text, double actorScale);
};

class conditionPlacements {
public:
    conditionPlacements() = default;
    // Rows by conditionID; rows without a whole-number id are skipped.
    explicit conditionPlacements(const plat::Json& rows);
    // The rows stored under "json_conditioninfo" (none when the table is missing).
    static conditionPlacements fromBox(plat::Box& box);

    const conditionPlacement* find(int kind) const;

private:
    std::map<int, conditionPlacement> rows_;
};

}  // namespace ov

#pragma once
// Small builders for the effect tables of the hero pools.

#include <string>
#include <vector>

#include "actors/effects/attackeffect.h"

namespace ov::effecttables {

plat::SpriteSequence run(const std::string& name, int start, int count, double time, bool loops);
plat::SpriteSequence frames(const std::string& name, std::vector<int> list, double time, bool loops);
// Frame f repeated n times, for each pair.
std::vector<int> repeated(std::initializer_list<std::pair<int, int>> runs);

struct Row {
    std::string animation, sequence;
    bool screen;
    double linger;
    double scaleX, scaleY;
    std::vector<double> polygon;  // empty: no body
    EffectPoint offset;
};

// Adds the row's animation entry, scale, polygon and offset.
EffectAnimation& add(EffectTable& table, const Row& row);

}  // namespace ov::effecttables

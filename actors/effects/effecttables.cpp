/*
 * Fills in the sequence and animation records that a hero's effect table is made of, so that a
 * table can be written as short rows.
 */
#include "actors/effects/effecttables.h"

namespace ov::effecttables {

plat::SpriteSequence run(const std::string& name, int start, int count, double time, bool loops) {
    plat::SpriteSequence s;
    s.name = name;
    s.start = start;
    s.count = count;
    s.time = time;
    // A loop count of 0 stands for looping, 1 for a single play.
    s.loopCount = loops ? 0 : 1;
    return s;
}

plat::SpriteSequence frames(const std::string& name, std::vector<int> list, double time, bool loops) {
    // The list must not be empty, since its first frame becomes the start. Its size is read here,
    // before the move below empties it.
    plat::SpriteSequence s = run(name, list.front(), static_cast<int>(list.size()), time, loops);
    s.frames = std::move(list);
    return s;
}

std::vector<int> repeated(std::initializer_list<std::pair<int, int>> runs) {
    std::vector<int> out;
    // {{3, 2}, {5, 1}} gives 3, 3, 5.
    for (auto [frame, times] : runs) out.insert(out.end(), static_cast<std::size_t>(times), frame);
    return out;
}

EffectAnimation& add(EffectTable& table, const Row& row) {
    EffectAnimation& entry = table.animation[row.animation];
    entry.name = row.sequence;
    entry.screenBlend = row.screen;
    entry.frame = row.linger;
    table.scale[row.animation] = {row.scaleX, row.scaleY};
    // A second row for the same animation overwrites the other fields, but with an empty polygon
    // it leaves the earlier body in place.
    if (!row.polygon.empty()) table.physics[row.animation] = row.polygon;
    table.adjust[row.animation] = row.offset;
    return entry;
}

}  // namespace ov::effecttables

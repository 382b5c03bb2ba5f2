/*
 * Turns named frames into the numbered sequences a sprite plays. The descriptor's frame list is
 * numbered first, then each set's names are looked up in it, so a set that names an unknown frame
 * fails at parsing and not during a cut-scene.
 */
#include "story/objects/spritesets.h"

#include "platform/app/error.h"

namespace ov {

namespace {

std::map<std::string, int> frameNumbers(const plat::Json& descriptor) {
    std::map<std::string, int> numbers;
    const plat::Json* frames = plat::field(descriptor, "frames");
    plat::check(frames && frames->is_array(), "the cut-scene descriptor has no frames");
    int n = 0;
    // Numbers start at 1. A repeated name keeps its first number but still uses one up: a, b, a, c
    // gives a = 1, b = 2, c = 4.
    for (const auto& frame : *frames) numbers.emplace(frame.value("name", std::string()), ++n);
    return numbers;
}

// Raises on an unknown name, quoting both frame and set.
int number(const std::map<std::string, int>& numbers, const plat::Json& name, const std::string& set) {
    plat::check(name.is_string(), "sprite set " + set + " names a frame with no text");
    auto it = numbers.find(name.get<std::string>());
    plat::check(it != numbers.end(), name.get<std::string>() + " is not exist! (sprite set " + set + ")");
    return it->second;
}

}  // namespace

SpriteSets parseSpriteSets(const plat::Json& table, const plat::Json& descriptor) {
    plat::check(table.is_object(), "the sprite sets are no record");
    const auto numbers = frameNumbers(descriptor);
    SpriteSets sets;
    for (const auto& [key, list] : table.items()) {
        plat::check(list.is_array() && !list.empty(), "sprite set " + key + " has no sequences");
        std::vector<plat::SpriteSequence> sequences;
        for (const auto& entry : list) {
            plat::SpriteSequence sequence;
            sequence.name = entry.value("name", std::string());
            plat::check(!sequence.name.empty(), "sprite set " + key + " has a sequence without a name");
            // A sequence takes one of two forms: a list of frame names in playing order, or a
            // start frame with a count. If both are given, the list wins and start and count are
            // not read.
            if (const plat::Json* frames = plat::field(entry, "frames")) {
                plat::check(frames->is_array() && !frames->empty(), "sprite set " + key + " lists no frames");
                for (const auto& frame : *frames) sequence.frames.push_back(number(numbers, frame, key));
            } else {
                const plat::Json* start = plat::field(entry, "start");
                plat::check(start != nullptr, "sprite set " + key + " has a sequence without frames");
                sequence.start = number(numbers, *start, key);
                // A fraction is cut off, so 2.7 becomes 2, and 0.5 becomes 0 and is refused below.
                sequence.count = static_cast<int>(plat::numberOr(entry.value("count", plat::Json(1)), 1));
                // With 12 distinct frames, start 10 and count 3 end at 10 + 3 - 1 = 12 and pass;
                // count 4 would reach 13 and raises.
                plat::check(
                    sequence.count >= 1 && sequence.start + sequence.count - 1 <= static_cast<int>(numbers.size()),
                    "sprite set " + key + " runs past the sheet");
            }
            // Both forms share these defaults: a time of 100 and a single loop.
            sequence.time = plat::numberOr(entry.value("time", plat::Json(100)), 100);
            sequence.loopCount = static_cast<int>(plat::numberOr(entry.value("loopCount", plat::Json(1)), 1));
            sequences.push_back(std::move(sequence));
        }
        sets.emplace(key, std::move(sequences));
    }
    return sets;
}

}  // namespace ov

#pragma once
// Short sound effects from a preloaded set per context ("battle", "village",
// "eventScene"), read from "se/" under the resource directory. Names outside
// the loaded set play nothing.

#include <map>
#include <cstddef>
#include <string>
#include <vector>

namespace ov::sfx {

// Loads the context's set unless it is the one loaded.
void initialize(const std::string& context);
void play(const std::string& name);
void disposeAll();
void mute();
void unmute();

bool isMuted();
const std::string& currentScene();
// How many effects the loaded set holds.
std::size_t loadedCount();
// The file names of a context's set, in load order.
const std::vector<std::string>& contextSet(const std::string& context);
// Back to nothing loaded, not muted (tests; a new boot).
void reset();

}  // namespace ov::sfx

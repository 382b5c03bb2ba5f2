#pragma once
// A play script: the steps a scripted player takes on the running game, one
// a line ("#" starts a comment). The format is described in docs/play.md.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace ov {

struct PlayStep {
    enum class Kind { waitFrames, waitScene, waitText, waitFrame, tapPoint, tapText, tapFrame, holdPoint, key, screenshot };
    // Frames a wait (or a tap on something not shown yet) may take: 30 s of play.
    static constexpr long kDefaultTimeoutFrames = 1800;

    Kind kind = Kind::waitFrames;
    std::string target;  // scene, text, frame, key name or file
    double x = 0, y = 0;
    long frames = kDefaultTimeoutFrames;
    int line = 0;
    std::string source;  // the line as written, for messages
};

struct ParsedPlayScript {
    std::optional<std::vector<PlayStep>> steps;
    std::string error;  // "line N: ..." when steps is empty
};

ParsedPlayScript parsePlayScript(std::string_view text);

}  // namespace ov

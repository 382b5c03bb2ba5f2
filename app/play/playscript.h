#pragma once
// A play script: the steps a scripted player takes on the running game, one
// a line ("#" starts a comment). The format is described in docs/play.md.

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace ov {

struct PlayStep {
    enum class Kind {
        waitFrames,
        waitScene,
        waitText,
        waitFrame,
        tapPoint,
        tapText,
        tapFrame,
        holdPoint,
        key,
        screenshot
    };
    // Frames a wait (or a tap on something not shown yet) may take: 30 s of play.
    static constexpr long kDefaultTimeoutFrames = 1800;

    Kind kind = Kind::waitFrames;
    std::string target;  // scene, text, frame, key name or file
    double x = 0, y = 0;
    long frames = kDefaultTimeoutFrames;
    int line = 0;
    std::string file;  // the included script it comes from; empty for the script itself
    std::string source;  // the line as written, for messages

    // "line 3", or "line 3 of opening.play" for an included step.
    std::string where() const;
};

struct ParsedPlayScript {
    std::optional<std::vector<PlayStep>> steps;
    std::string error;  // "line N: ..." when steps is empty
};

// The text of a script an `include` step names (a bare file name); nullopt
// when it cannot be read. Without one, `include` is refused.
using PlayScriptReader = std::function<std::optional<std::string>(const std::string& name)>;

// An included script's steps take the include's place; it includes nothing itself.
ParsedPlayScript parsePlayScript(std::string_view text, const PlayScriptReader& include = {});

// The script at `path`, its includes read from the same folder.
ParsedPlayScript readPlayScript(const std::string& path);

}  // namespace ov

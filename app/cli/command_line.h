#pragma once
// ostravine [--settings FILE] [--headless] [--frames N] [--screenshot FILE]
//           [--record FILE] [--scene NAME] [--play FILE] [--timings FILE] [--seed N]

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace ov {

struct CommandLine {
    std::string settingsPath;  // empty: the shipped assets/settings.json
    bool headless = false;
    std::optional<long> frames;
    std::string screenshotPath;
    std::string recordPath;
    std::string scene;
    std::string playPath;  // a play script (headless runs only)
    std::string timingsPath;  // where a headless run writes its timings (app/run_timings.h)
    std::optional<std::uint32_t> seed;  // the random draws' seed, so a run can be repeated
};

struct ParseResult {
    std::optional<CommandLine> options;
    std::string error;  // set when options is empty
    bool helpAsked = false;
};

ParseResult parseCommandLine(const std::vector<std::string>& args);
const char* usageText();

}  // namespace ov

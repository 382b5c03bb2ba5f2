/*
 * Reads the program's arguments from left to right into a CommandLine. The first bad argument ends
 * the reading with a message and no options, a help flag ends it with neither, and only a full
 * pass returns options. The list must not hold the program's own name, which would count as an
 * unknown argument.
 */
#include "app/cli/command_line.h"

#include <charconv>

namespace ov {

const char* usageText() {
    return "usage: ostravine [--settings FILE] [--headless] [--frames N] [--screenshot FILE]\n"
           "                 [--record FILE] [--scene NAME] [--play FILE] [--timings FILE] [--seed N]\n";
}

ParseResult parseCommandLine(const std::vector<std::string>& args) {
    CommandLine options;
    auto fail = [](std::string message) { return ParseResult{std::nullopt, std::move(message), false}; };
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        // Takes the argument after the flag and moves i past it, so the loop does not read it as a
        // flag. A missing or empty value gives false and leaves i and out as they were.
        auto value = [&](std::string& out) {
            if (i + 1 >= args.size() || args[i + 1].empty()) return false;
            out = args[++i];
            return true;
        };
        // Help wins over whatever follows it, but an error before it has already returned.
        if (arg == "--help" || arg == "-h") return {std::nullopt, "", true};
        if (arg == "--headless") {
            options.headless = true;
        } else if (arg == "--settings") {
            if (!value(options.settingsPath)) return fail("--settings needs a file");
        } else if (arg == "--screenshot") {
            if (!value(options.screenshotPath)) return fail("--screenshot needs a file");
        } else if (arg == "--record") {
            if (!value(options.recordPath)) return fail("--record needs a file");
        } else if (arg == "--scene") {
            if (!value(options.scene)) return fail("--scene needs a name");
        } else if (arg == "--play") {
            if (!value(options.playPath)) return fail("--play needs a script file");
        } else if (arg == "--timings") {
            if (!value(options.timingsPath)) return fail("--timings needs a file");
        } else if (arg == "--frames") {
            std::string text;
            if (!value(text)) return fail("--frames needs a number");
            long n = 0;
            auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), n);
            // from_chars stops at the first character that does not fit, so end must reach the end
            // of the text: 12x is refused although 12 was read. A signed long accepts -5, hence
            // the test for n below 0.
            if (ec != std::errc() || end != text.data() + text.size() || n < 0) {
                return fail("--frames needs a whole number, not \"" + text + "\"");
            }
            options.frames = n;
        } else if (arg == "--seed") {
            std::string text;
            if (!value(text)) return fail("--seed needs a number");
            std::uint32_t n = 0;
            auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), n);
            // An unsigned n takes no minus sign, and 4294967296 is reported as out of range, so no
            // range test of its own is needed.
            if (ec != std::errc() || end != text.data() + text.size()) {
                return fail("--seed needs a whole number from 0 to 4294967295, not \"" + text + "\"");
            }
            options.seed = n;
        } else {
            return fail("unknown argument \"" + arg + "\"");
        }
    }
    // Tested after the loop so that --play and --headless may come in either order.
    if (!options.playPath.empty() && !options.headless) return fail("--play runs headless: add --headless");
    return {options, "", false};
}

}  // namespace ov

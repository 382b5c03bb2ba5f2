/*
 * Turns a play script into a list of steps, or into one error naming the line where reading
 * stopped. parsePlayScript takes the text line by line, strips the comment, splits the rest with
 * words and lets step choose the kind from the verb and the number of words. An include line is
 * parsed by a nested call and its steps are spliced in at that place. The first bad line ends the
 * whole parse, so no partial list is returned. readPlayScript adds the file access.
 */
#include "app/play/playscript.h"

#include <array>
#include <charconv>
#include <filesystem>
#include <fstream>

namespace ov {

namespace {

// The keys a player has: the back key and the battle keys.
constexpr std::array<std::string_view, 7> kKeys = {"back", "z", "c", "x", "a", "s", "d"};

// Splits a line into words; "..." holds spaces (no escapes inside).
std::optional<std::vector<std::string>> words(std::string_view line) {
    // A closed pair of quotes gives one word, even an empty one: `tap text "Loot Items" 60` gives
    // tap, text, Loot Items and 60. A blank line gives an empty list, which is different from the
    // nullopt of an unclosed quote.
    std::vector<std::string> out;
    std::size_t i = 0;
    while (i < line.size()) {
        if (line[i] == ' ' || line[i] == '\t') {
            ++i;
        } else if (line[i] == '"') {
            const std::size_t close = line.find('"', i + 1);
            if (close == std::string_view::npos) return std::nullopt;
            out.emplace_back(line.substr(i + 1, close - i - 1));
            i = close + 1;
        } else {
            std::size_t end = i;
            while (end < line.size() && line[end] != ' ' && line[end] != '\t') ++end;
            out.emplace_back(line.substr(i, end - i));
            i = end;
        }
    }
    return out;
}

// The whole word must be the number: "12x", "-1" and a value too large for the type are all
// refused. from_chars ignores the locale, so a decimal point reads the same everywhere.
template <typename Number>
std::optional<Number> number(const std::string& text) {
    Number n{};
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), n);
    if (ec != std::errc() || end != text.data() + text.size() || n < 0) return std::nullopt;
    return n;
}

// One line's step, or the reason it is none.
std::optional<PlayStep> step(const std::vector<std::string>& w, std::string& error) {
    // The list must not be empty, as w[0] is read at once; the caller skips blank lines. The order
    // of the forms also picks the message: `wait scene` has two words, so it fails as a wait
    // without a number of frames.
    PlayStep s;
    const std::string& verb = w[0];
    auto fail = [&error](std::string message) -> std::optional<PlayStep> {
        error = std::move(message);
        return std::nullopt;
    };
    // A missing time-out keeps the default of 1800 frames, and a further word after it is refused.
    // With index 3, three words pass, four need a number last and five fail.
    auto timeoutAt = [&](std::size_t index) {
        if (w.size() <= index) return true;
        auto frames = number<long>(w[index]);
        if (!frames || w.size() > index + 1) return false;
        s.frames = *frames;
        return true;
    };
    if (verb == "wait" && w.size() == 2) {
        auto frames = number<long>(w[1]);
        if (!frames) return fail("wait needs a number of frames");
        s.kind = PlayStep::Kind::waitFrames;
        s.frames = *frames;
        return s;
    }
    // Tested before the tap on a point, because `tap text OK` also has three words and would
    // otherwise be read as coordinates.
    if ((verb == "wait" || verb == "tap") && w.size() >= 3 && (w[1] == "scene" || w[1] == "text" || w[1] == "frame")) {
        if (verb == "tap" && w[1] == "scene") return fail("a scene cannot be tapped");
        s.target = w[2];
        if (s.target.empty()) return fail(verb + " " + w[1] + " needs a name");
        if (!timeoutAt(3)) return fail("the time-out after the name must be a number of frames");
        using K = PlayStep::Kind;
        if (verb == "wait") s.kind = w[1] == "scene" ? K::waitScene : w[1] == "text" ? K::waitText : K::waitFrame;
        else s.kind = w[1] == "text" ? K::tapText : K::tapFrame;
        return s;
    }
    // The far edges count as on the screen, so 960 and 640 pass; number has already refused
    // negative values.
    if (verb == "tap" && w.size() == 3) {
        auto x = number<double>(w[1]), y = number<double>(w[2]);
        if (!x || !y || *x > 960 || *y > 640) return fail("tap needs a point on the 960 x 640 screen");
        s.kind = PlayStep::Kind::tapPoint;
        s.x = *x, s.y = *y;
        return s;
    }
    if (verb == "hold" && w.size() == 4) {
        auto x = number<double>(w[1]), y = number<double>(w[2]);
        auto frames = number<long>(w[3]);
        // Unlike the waits, a hold has no default length: its frames must be given.
        if (!x || !y || *x > 960 || *y > 640 || !frames) return fail("hold needs a point on the screen and frames");
        s.kind = PlayStep::Kind::holdPoint;
        s.x = *x, s.y = *y;
        s.frames = *frames;
        return s;
    }
    if (verb == "key" && w.size() == 2) {
        bool known = false;
        for (auto k : kKeys) known = known || w[1] == k;
        if (!known) return fail("no key \"" + w[1] + "\" (back, z, x, c, a, s, d)");
        s.kind = PlayStep::Kind::key;
        s.target = w[1];
        return s;
    }
    if (verb == "screenshot" && w.size() == 2) {
        s.kind = PlayStep::Kind::screenshot;
        s.target = w[1];
        return s;
    }
    return fail("not a step: \"" + verb + "\" with " + std::to_string(w.size() - 1) + " words");
}

// A file beside the including script: no folders, nothing hidden.
bool isBareName(const std::string& name) {
    return !name.empty() && name[0] != '.' && name.find_first_of("/\\") == std::string::npos;
}

}  // namespace

std::string PlayStep::where() const { return "line " + std::to_string(line) + (file.empty() ? "" : " of " + file); }

// Each step owns copies of its strings, so the script text may go away once this returns.
ParsedPlayScript parsePlayScript(std::string_view text, const PlayScriptReader& include) {
    std::vector<PlayStep> steps;
    int lineNumber = 0;
    while (!text.empty()) {
        const std::size_t end = text.find('\n');
        std::string_view line = text.substr(0, end);
        // The last line may lack its newline: find then gives npos, substr takes all that is left,
        // and the empty view ends the loop.
        text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
        ++lineNumber;
        // Drops the carriage return of a file with Windows line ends, which would otherwise stick
        // to the last word.
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        const std::size_t hash = line.find('#');
        // A "#" inside quotes belongs to the text.
        const std::size_t quote = line.find('"');
        if (hash != std::string_view::npos && (quote == std::string_view::npos || hash < quote)) {
            line = line.substr(0, hash);
        }
        auto w = words(line);
        const std::string where = "line " + std::to_string(lineNumber) + ": ";
        if (!w) return {std::nullopt, where + "a quote is not closed"};
        if (w->empty()) continue;
        if ((*w)[0] == "include") {
            if (w->size() != 2 || !isBareName((*w)[1])) return {std::nullopt, where + "include needs a file name"};
            if (!include) return {std::nullopt, where + "an included script includes nothing"};
            const std::string& name = (*w)[1];
            auto included = include(name);
            if (!included) return {std::nullopt, where + "cannot read " + name};
            auto parsed = parsePlayScript(*included);
            if (!parsed.steps) return {std::nullopt, where + "in " + name + ", " + parsed.error};
            for (PlayStep& s : *parsed.steps) {
                // The line number stays that of the included file, so the file name has to go with
                // it in messages.
                s.file = name;
                steps.push_back(std::move(s));
            }
            continue;
        }
        std::string error;
        auto s = step(*w, error);
        if (!s) return {std::nullopt, where + error};
        s->line = lineNumber;
        // There is a first non-blank character, since words found at least one word. The comment
        // is already cut off here, so the source holds only the step.
        s->source = std::string(line.substr(line.find_first_not_of(" \t")));
        while (!s->source.empty() && (s->source.back() == ' ' || s->source.back() == '\t')) s->source.pop_back();
        steps.push_back(std::move(*s));
    }
    return {std::move(steps), ""};
}

ParsedPlayScript readPlayScript(const std::string& path) {
    auto read = [](const std::filesystem::path& file) -> std::optional<std::string> {
        std::ifstream in(file);
        if (!in) return std::nullopt;
        return std::string(std::istreambuf_iterator<char>(in), {});
    };
    auto text = read(path);
    if (!text) return {std::nullopt, "cannot read the play script"};
    const std::filesystem::path folder = std::filesystem::path(path).parent_path();
    // The reader refers to locals of this function, which is fine because it is only called while
    // the parse runs.
    return parsePlayScript(*text, [&](const std::string& name) { return read(folder / name); });
}

}  // namespace ov

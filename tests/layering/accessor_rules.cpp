/*
 * Finds calls that reach process-wide state and reports those that an allow list does not cover.
 * readAccessorAllowance takes the list from a Markdown section; checkAccessors walks the folders
 * and hands each file's text to findAccessorCalls, which strips comments line by line, matches a
 * pattern and lets isDoor drop the look-alikes. A covered call marks its entry as used, so entries
 * left unmarked can be reported once all files are read.
 */
#include "tests/layering/accessor_rules.h"

#include <algorithm>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>
#include <stdexcept>

namespace ov::layering {
namespace {

bool startsWith(const std::string& text, const std::string& prefix) {
    return text.compare(0, prefix.size(), prefix) == 0;
}

// An entry ending in a slash covers everything below that folder, any other entry only the file of
// exactly that name. The entry must not be empty, since back() needs a character; the backtick
// pattern captures at least one.
bool covers(const std::string& entry, const std::string& file) {
    return entry.back() == '/' ? startsWith(file, entry) : file == entry;
}

// The line without its // comment (a "//" inside a string is rare enough in
// the game's sources to be read as a comment too).
std::string code(const std::string& line, bool& inBlock) {
    std::string kept;
    for (std::size_t i = 0; i < line.size(); ++i) {
        if (inBlock) {
            // compare() clamps at the end of the line, so looking two characters ahead from the
            // last one is a plain mismatch.
            if (line.compare(i, 2, "*/") == 0) {
                inBlock = false;
                ++i;
            }
            continue;
        }
        if (line.compare(i, 2, "//") == 0) break;
        if (line.compare(i, 2, "/*") == 0) {
            inBlock = true;
            ++i;
            continue;
        }
        kept += line[i];
    }
    return kept;
}

// A member of that name (context.gateway()) and a declaration
// ("GatewayView& gateway() const") are not the doors.
bool isDoor(const std::string& code, std::size_t at, const std::string& call) {
    // A qualified match already carries its scope, so the character before it says nothing about
    // it being a member.
    if (startsWith(call, "plat::") || startsWith(call, "Runtime::") || startsWith(call, "ov::")) return true;
    if (at == 0) return true;
    const char before = code[at - 1];
    if (before == '.' || before == '>' || before == ':') return false;
    // "GatewayView& gateway()" has an ampersand and then a space before the name and is dropped;
    // in "&gateway()" the ampersand touches the name, so the call counts.
    return !(at >= 2 && before == ' ' && (code[at - 2] == '&' || code[at - 2] == '*'));
}

bool isSource(const std::filesystem::path& path) {
    const std::string ext = path.extension().string();
    return ext == ".cpp" || ext == ".h" || ext == ".hpp" || ext == ".cc";
}

}  // namespace

std::vector<std::string> readAccessorAllowance(const std::string& markdown) {
    std::istringstream lines(markdown);
    std::string line;
    bool inSection = false, found = false;
    std::vector<std::string> entries;
    static const std::regex name("`([^`]+)`");
    while (std::getline(lines, line)) {
        if (startsWith(line, "## ")) {
            // The next second-level heading ends the list; a "### " heading does not, as its third
            // character is no space.
            if (inSection) break;
            inSection = line == "## Global accessors";
            found = found || inSection;
            continue;
        }
        if (!inSection || !startsWith(line, "- ")) continue;
        std::smatch match;
        // Only the first backticked name of a bullet is an entry; later ones on the same line are
        // remarks.
        if (std::regex_search(line, match, name)) entries.push_back(match[1]);
    }
    // A section without bullets is valid and returns an empty list, which allows no call at all.
    if (!found) throw std::runtime_error("no \"## Global accessors\" section");
    return entries;
}

std::vector<AccessorCall> findAccessorCalls(const std::string& file, const std::string& text) {
    // Runtime::installed() and hasGateway() ask the same doors whether they are open.
    static const std::regex call(
        R"(\b((ov::)?globals\(\)|(plat::)?Runtime::(current|installed)\(\)|(ov::)?(has)?[gG]ateway\(\)|plat::(app|getTimer|transition)\(\)|plat::(performWithDelay|random)\())");
    std::vector<AccessorCall> calls;
    std::istringstream lines(text);
    std::string line;
    int number = 0;
    // Lives outside the loop so that a block comment opened on one line still hides calls on the
    // next.
    bool inBlock = false;
    while (std::getline(lines, line)) {
        ++number;
        const std::string kept = code(line, inBlock);
        for (auto it = std::sregex_iterator(kept.begin(), kept.end(), call); it != std::sregex_iterator(); ++it) {
            if (!isDoor(kept, static_cast<std::size_t>(it->position()), it->str())) continue;
            calls.push_back({file, number, it->str()});
        }
    }
    return calls;
}

std::vector<std::string> checkAccessors(const std::filesystem::path& root, const std::vector<std::string>& folders,
                                        const std::vector<std::string>& allowed) {
    namespace fs = std::filesystem;
    std::vector<std::string> found;
    std::set<std::string> used;
    std::vector<std::string> files;
    for (const auto& folder : folders) {
        if (!fs::exists(root / folder)) continue;
        for (const auto& entry : fs::recursive_directory_iterator(root / folder)) {
            if (entry.is_regular_file() && isSource(entry.path()))
                files.push_back(fs::relative(entry.path(), root).generic_string());
        }
    }
    // Directory iteration has no specified order; sorting keeps the report stable between runs.
    std::sort(files.begin(), files.end());
    for (const auto& file : files) {
        std::ifstream in(root / file);
        std::ostringstream text;
        text << in.rdbuf();
        for (const auto& c : findAccessorCalls(file, text.str())) {
            // The first covering entry gets the credit. With "core/" listed before "core/ui/", a
            // call in core/ui/popup.cpp marks only "core/", and the narrower entry is reported as
            // unused.
            const auto entry =
                std::find_if(allowed.begin(), allowed.end(), [&](const std::string& e) { return covers(e, file); });
            if (entry != allowed.end()) {
                used.insert(*entry);
                continue;
            }
            found.push_back(c.file + ":" + std::to_string(c.line) + ": " + c.call +
                            ": hand the game context (or the piece needed) down by reference");
        }
    }
    // Must follow the whole scan, since any file may be the one that uses an entry.
    for (const auto& entry : allowed) {
        if (!used.count(entry)) found.push_back(entry + ": calls no global accessor any more; take it off the list");
    }
    return found;
}

}  // namespace ov::layering

#include "story/diary/pagesetlint.h"

#include <map>
#include <set>
#include <tuple>
#include <utility>

#include "story/diary/pagesets.h"

namespace ov {

namespace {

constexpr int kLines = 14;
constexpr int kRunsPerTap = 5;

bool blank(const std::string& text) { return text.find_first_not_of(" \t\n") == std::string::npos; }

std::string at(std::size_t i) { return "run " + std::to_string(i + 1) + ": "; }

// What a run may hold: the columns, lines, words and sizes the reader knows.
void lintFields(const plat::Json& set, const PageSet& runs, std::vector<std::string>& out) {
    for (std::size_t i = 0; i < runs.size(); ++i) {
        const ChapterEntry& r = runs[i];
        if (r.position != "Left" && r.position != "Right") out.push_back(at(i) + "position is not Left or Right");
        if (r.line > kLines) out.push_back(at(i) + "line is beyond 14");
        if (r.color != "normal" && r.color != "red" && r.color != "white") out.push_back(at(i) + "unknown color");
        const std::string bold = set[i]["bold"].get<std::string>();
        if (bold != "true" && bold != "false" && bold != "TRUE" && bold != "FALSE")
            out.push_back(at(i) + "bold is not true or false");
        if (r.size && (*r.size < 16 || *r.size > 72)) out.push_back(at(i) + "size outside 16 to 72");
    }
}

}  // namespace

std::vector<std::string> lintPageSet(const plat::Json& set) {
    std::vector<std::string> out;
    const DecodedSet decoded = decodePageSet(set);
    if (decoded.error) return {*decoded.error};
    const PageSet& runs = decoded.runs;
    if (runs.empty()) return {"the set has no run"};
    lintFields(set, runs, out);

    // 1 and 2: reading order, spreads from 1 without gaps.
    if (runs.front().page != 1) out.push_back("run 1: the first spread is not 1");
    for (std::size_t i = 1; i < runs.size(); ++i) {
        const ChapterEntry &prev = runs[i - 1], &r = runs[i];
        if (r.page < prev.page) out.push_back(at(i) + "page goes back");
        if (r.page > prev.page + 1) out.push_back(at(i) + "a spread is skipped");
        if (r.touch < prev.touch) out.push_back(at(i) + "touch goes back");
    }
    // 3: a new spread opens on the next tap, and on it alone.
    for (std::size_t i = 1; i < runs.size(); ++i) {
        if (runs[i].page == runs[i - 1].page) continue;
        const int opening = runs[i].touch;
        if (opening != runs[i - 1].touch + 1) out.push_back(at(i) + "a spread does not open one tap after the last");
        for (std::size_t j = i + 1; j < runs.size() && runs[j].page == runs[i].page; ++j)
            if (runs[j].touch == opening) out.push_back(at(j) + "shares the tap that opens its spread");
    }
    // 4: at most five runs on one tap.
    std::map<int, int> perTap;
    for (const ChapterEntry& r : runs)
        if (++perTap[r.touch] == kRunsPerTap + 1)
            out.push_back("touch " + std::to_string(r.touch) + ": more than five runs");
    // 5: runs of one spread, column and line stand together.
    std::set<std::tuple<int, std::string, int>> closed;
    for (std::size_t i = 0; i < runs.size(); ++i) {
        const auto place = std::make_tuple(runs[i].page, runs[i].position, runs[i].line);
        if (closed.count(place)) out.push_back(at(i) + "continues a line that other runs came between");
        if (i + 1 == runs.size() || std::make_tuple(runs[i + 1].page, runs[i + 1].position, runs[i + 1].line) != place)
            closed.insert(place);
    }
    // 6: a spread without text holds one empty run.
    std::map<int, std::pair<int, bool>> spreads;  // runs, any text
    for (const ChapterEntry& r : runs) {
        auto& [count, text] = spreads[r.page];
        ++count;
        text = text || !blank(r.text);
    }
    for (const auto& [page, s] : spreads)
        if (!s.second && s.first > 1)
            out.push_back("spread " + std::to_string(page) + ": more than one run and no text");
    // 7 and 8 are layout choices of the writer (where a run starts, lines
    // mostly rising); only a line slot past the page is wrong, checked above.
    return out;
}

}  // namespace ov

/*
 * Finds the groups of role folders that include each other in a ring and gives one shortest ring
 * for each. The includes are reduced to a graph between role folders, the graph is split into
 * strongly connected sets, and a breadth-first search in each set leads from its first folder back
 * to it. The graph points into the caller's list of includes, which must stay unchanged meanwhile;
 * the results hold copies.
 */
#include "tests/layering/role_cycles.h"

#include <algorithm>
#include <deque>
#include <functional>
#include <map>
#include <set>

namespace ov::layering {
namespace {

// For each role folder, the role folders its files include, each with the first include that does.
using RoleGraph = std::map<std::string, std::map<std::string, const Include*>>;

RoleGraph roleGraph(const std::vector<Include>& includes) {
    RoleGraph graph;
    for (const Include& include : includes) {
        const std::string from = roleFolderOf(include.file);
        const std::string to = roleFolderOf(include.target);
        // Includes within one role folder are dropped: such an edge would let shortestCycle end at
        // once with a ring of one folder.
        if (from.empty() || to.empty() || from == to) continue;
        // emplace leaves an existing entry alone, so the first include between two folders is the
        // one reported.
        graph[from].emplace(to, &include);
        // A folder that is included but includes nothing needs an entry too, or graph.at would
        // throw on it.
        graph[to];
    }
    return graph;
}

// The strongly connected sets of more than one folder (Tarjan's algorithm).
std::vector<std::vector<std::string>> connectedSets(const RoleGraph& graph) {
    std::map<std::string, int> index, low;
    std::vector<std::string> stack;
    std::set<std::string> onStack;
    std::vector<std::vector<std::string>> sets;
    int next = 0;
    std::function<void(const std::string&)> visit = [&](const std::string& folder) {
        // index is the order of the first visit, low the smallest index found to be reachable
        // among the folders still open. For a -> b -> a, a gets 0 and b gets 1; the edge back
        // lowers b to 0, so b waits on the stack and leaves it together with a.
        index[folder] = low[folder] = next++;
        stack.push_back(folder);
        onStack.insert(folder);
        for (const auto& [to, include] : graph.at(folder)) {
            if (!index.count(to)) {
                visit(to);
                low[folder] = std::min(low[folder], low[to]);
            } else if (onStack.count(to)) {
                // A folder no longer on the stack belongs to a finished set and cannot lead back
                // here, so it must not lower the value.
                low[folder] = std::min(low[folder], index[to]);
            }
        }
        if (low[folder] != index[folder]) return;
        std::vector<std::string> set;
        std::string member;
        do {
            member = stack.back();
            stack.pop_back();
            onStack.erase(member);
            set.push_back(member);
        } while (member != folder);
        // Edges within a folder were left out, so a set of one lies on no cycle.
        if (set.size() > 1) {
            // shortestCycle relies on this order: it starts at the first member and looks the
            // others up by binary search.
            std::sort(set.begin(), set.end());
            sets.push_back(set);
        }
    };
    for (const auto& [folder, edges] : graph) {
        if (!index.count(folder)) visit(folder);
    }
    std::sort(sets.begin(), sets.end());
    return sets;
}

std::string step(const std::string& to, const Include& include) {
    return to + " (" + include.file + ":" + std::to_string(include.line) + ")";
}

// The shortest way from the set's first folder back to it, inside the set.
std::vector<std::string> shortestCycle(const RoleGraph& graph, const std::vector<std::string>& set) {
    const std::string& start = set.front();
    std::map<std::string, std::string> cameFrom;
    std::deque<std::string> queue = {start};
    while (!queue.empty()) {
        // A copy, because pop_front destroys the element.
        const std::string folder = queue.front();
        queue.pop_front();
        for (const auto& [to, include] : graph.at(folder)) {
            if (!std::binary_search(set.begin(), set.end(), to)) continue;
            if (to == start) {
                // The way is gathered backwards through cameFrom and then turned round. For a -> b
                // -> c -> a, found at c, the list is a, c, b, a before the reversal and a, b, c, a
                // after it.
                std::vector<std::string> steps = {step(to, *include)};
                for (std::string at = folder; at != start; at = cameFrom[at])
                    steps.push_back(step(at, *graph.at(cameFrom[at]).at(at)));
                steps.push_back(start);
                std::reverse(steps.begin(), steps.end());
                return steps;
            }
            // The first arrival is by a shortest way, so later ones are ignored and a folder is
            // queued once.
            if (cameFrom.emplace(to, folder).second) queue.push_back(to);
        }
    }
    // Not reached for a connected set of two or more, which has a way back to its first folder.
    return {start};
}

}  // namespace

std::string roleFolderOf(const std::string& path) {
    const auto first = path.find('/');
    if (first == std::string::npos) return "";
    const auto second = path.find('/', first + 1);
    return second == std::string::npos ? "" : path.substr(0, second + 1);
}

std::vector<RoleCycle> roleCycles(const std::vector<Include>& includes) {
    const RoleGraph graph = roleGraph(includes);
    std::vector<RoleCycle> cycles;
    for (const auto& set : connectedSets(graph)) cycles.push_back({set, shortestCycle(graph, set)});
    return cycles;
}

std::string describe(const RoleCycle& cycle) {
    std::string text;
    for (const auto& step : cycle.steps) text += (text.empty() ? "" : " -> ") + step;
    return text;
}

}  // namespace ov::layering

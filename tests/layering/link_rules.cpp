/*
 * Compares the links of the build with the table of layers. The link list is parsed into a graph;
 * for each row that builds a library, linkDifferences gathers the libraries the row allows and
 * checks both ways, for links the row does not name and for named libraries that are not linked. A
 * last pass over the graph finds game_ libraries that belong to no row.
 */
#include "tests/layering/link_rules.h"

#include <algorithm>
#include <set>
#include <sstream>

namespace ov::layering {
namespace {

bool startsWith(const std::string& text, const std::string& prefix) {
    return text.compare(0, prefix.size(), prefix) == 0;
}

// Compared as prefixes, so a row below one of these, such as platform/net/, builds no library
// either. The closing slash keeps a folder like toolset/ from matching.
const std::vector<std::string> kRowsWithoutLibrary = {"platform/", "tools/", "tests/", "bench/", "fuzz/"};

}  // namespace

LinkGraph readLinks(const std::string& text) {
    LinkGraph links;
    std::istringstream lines(text);
    std::string line;
    while (std::getline(lines, line)) {
        // The first colon ends the library's name, so a target such as SDL2::SDL2 can stand after
        // it but not before it. Lines without a colon are passed over.
        const auto colon = line.find(':');
        if (colon == std::string::npos) continue;
        // Makes the entry even if no names follow, so that a library without links is still known
        // to the graph. A second line for the same library adds to the first.
        auto& deps = links[line.substr(0, colon)];
        std::istringstream names(line.substr(colon + 1));
        for (std::string name; names >> name;) deps.push_back(name);
    }
    return links;
}

std::string libraryOf(const std::string& folder) {
    // A row of one file, such as app/main.cpp, has no closing slash and builds nothing.
    if (folder.empty() || folder.back() != '/') return "";
    for (const auto& prefix : kRowsWithoutLibrary) {
        if (startsWith(folder, prefix)) return "";
    }
    // "story/dev/" loses its last slash, becomes "game_story/dev" and then "game_story_dev".
    std::string name = "game_" + folder.substr(0, folder.size() - 1);
    std::replace(name.begin(), name.end(), '/', '_');
    return name;
}

std::vector<std::string> linkDifferences(const std::vector<FolderRule>& rules, const LinkGraph& links) {
    std::vector<std::string> differences;
    std::set<std::string> rowLibraries;
    for (const auto& rule : rules) {
        const std::string library = libraryOf(rule.folder);
        if (library.empty()) continue;
        rowLibraries.insert(library);
        const auto found = links.find(library);
        if (found == links.end()) {
            differences.push_back("the row of " + rule.folder + " has no library " + library);
            continue;
        }
        std::set<std::string> named;
        bool platform = false;
        for (const auto& other : rules) {
            // The row itself is left out by address, as a library does not link itself.
            if (&other == &rule || !allows(rule, other.folder)) continue;
            // platform/ has no single library to put into named, so its permission is kept as a
            // flag that admits the targets starting with plat_. None of them is demanded in
            // return.
            platform = platform || other.folder == "platform/";
            if (!libraryOf(other.folder).empty()) named.insert(libraryOf(other.folder));
        }
        const std::set<std::string> linked(found->second.begin(), found->second.end());
        for (const auto& dep : linked) {
            // Targets the build list does not declare, such as library packages, are not the
            // table's concern.
            const bool ours = links.count(dep) > 0;
            const bool allowed = named.count(dep) || (startsWith(dep, "plat_") && platform);
            if (ours && !allowed)
                differences.push_back(library + " links " + dep + ", which the row of " + rule.folder +
                                      " does not name");
        }
        for (const auto& dep : named) {
            if (!linked.count(dep))
                differences.push_back(library + " does not link " + dep + ", which the row of " + rule.folder +
                                      " names");
        }
    }
    for (const auto& [library, deps] : links) {
        if (startsWith(library, "game_") && !rowLibraries.count(library))
            differences.push_back(library + " is the library of no row");
    }
    return differences;
}

}  // namespace ov::layering

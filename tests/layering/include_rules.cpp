/*
 * Checks the includes of a source tree against a table of folder rules. readRules parses the table
 * from Markdown; scanTree lists the sources, reads each one and passes it to checkFile, which
 * looks up the file's row, resolves its includes to paths in the tree and tests each target's row
 * with allows. treeIncludes shares the listing and the resolving but returns the resolved includes
 * without judging them. Rows are compared by address, so one rules vector has to serve a whole
 * check unchanged.
 */
#include "tests/layering/include_rules.h"

#include <algorithm>
#include <fstream>
#include <regex>
#include <sstream>
#include <stdexcept>

namespace ov::layering {
namespace {

// Headers of the Debian libraries the platform layer wraps.
const std::vector<std::string> kLibraryHeaderPrefixes = {
    "SDL",   "GL/",       "GLES",     "EGL/",    "KHR/",  "box2d/", "curl/",        "sqlite3",
    "zip.h", "zipconf.h", "openssl/", "pugixml", "png.h", "zlib.h", "libdeflate.h",
};

// Strips spaces and tabs only; text made of nothing else becomes empty.
std::string trim(const std::string& text) {
    const auto first = text.find_first_not_of(" \t");
    if (first == std::string::npos) return "";
    const auto last = text.find_last_not_of(" \t");
    return text.substr(first, last - first + 1);
}

bool startsWith(const std::string& text, const std::string& prefix) {
    return text.compare(0, prefix.size(), prefix) == 0;
}

// Returns every backticked name in order. A cell without backticks gives an empty list, which for
// the second column means that the folder may include no other row.
std::vector<std::string> backticked(const std::string& cell) {
    std::vector<std::string> names;
    static const std::regex name("`([^`]+)`");
    for (auto it = std::sregex_iterator(cell.begin(), cell.end(), name); it != std::sregex_iterator(); ++it) {
        names.push_back((*it)[1]);
    }
    return names;
}

// "| `a/` | | no |" gives three cells: "`a/`", an empty one and "no". The text before the first
// bar is thrown away, and the closing bar adds no cell because nothing follows it.
std::vector<std::string> cells(const std::string& row) {
    std::vector<std::string> result;
    std::stringstream stream(row);
    std::string cell;
    std::getline(stream, cell, '|');  // before the first bar
    while (std::getline(stream, cell, '|')) result.push_back(trim(cell));
    // Only an empty last cell goes. A row whose third cell is blank therefore ends up with two
    // cells, and readRules rejects it.
    if (!result.empty() && result.back().empty()) result.pop_back();
    return result;
}

// Returns the most specific row, or null when none matches. For battle/contract/x.h both "battle/"
// and "battle/contract/" match, and the longer one wins wherever it stands in the table. The
// pointer leads into `rules`, so it is valid only as long as that vector is alive and unchanged.
const FolderRule* ruleFor(const std::string& file, const std::vector<FolderRule>& rules) {
    const FolderRule* best = nullptr;
    for (const auto& rule : rules) {
        const bool matches = rule.folder.back() == '/' ? startsWith(file, rule.folder) : file == rule.folder;
        if (matches && (!best || rule.folder.size() > best->folder.size())) best = &rule;
    }
    return best;
}

// The tree's top folders that appear in the table: quoted includes starting
// with one of them are paths from the root.
bool namesTreeFolder(const std::string& include, const std::vector<FolderRule>& rules) {
    const auto slash = include.find('/');
    if (slash == std::string::npos) return false;
    // The slash stays on, so "core/a.h" is looked up as "core/" and cannot match a folder such as
    // "core2/". A row for a subfolder, like "core/ui/", is enough to make "core/" known.
    const std::string top = include.substr(0, slash + 1);
    return std::any_of(rules.begin(), rules.end(),
                       [&](const FolderRule& rule) { return startsWith(rule.folder, top); });
}

// Keeps the trailing slash, and gives an empty string for a file in the root, so an include can be
// appended directly in both cases.
std::string folderOf(const std::string& file) {
    const auto slash = file.rfind('/');
    return slash == std::string::npos ? "" : file.substr(0, slash + 1);
}

}  // namespace

std::vector<FolderRule> readRules(const std::string& markdown) {
    std::istringstream lines(markdown);
    std::string line;
    bool inSection = false;
    std::vector<FolderRule> rules;
    while (std::getline(lines, line)) {
        if (startsWith(line, "## ")) {
            if (inSection) break;
            inSection = trim(line) == "## Allowed directions";
            continue;
        }
        // Text between the heading and the table is allowed and passed over.
        if (!inSection || !startsWith(trim(line), "|")) continue;
        const auto row = cells(trim(line));
        // Checked before the header and separator rows are skipped, so these need three cells as
        // well.
        if (row.size() != 3) throw std::runtime_error("layering table: a row needs three cells: " + line);
        if (row[0] == "folder" || startsWith(row[0], "---")) continue;
        const auto folder = backticked(row[0]);
        if (folder.size() != 1) throw std::runtime_error("layering table: one folder per row: " + line);
        if (row[2] != "yes" && row[2] != "no")
            throw std::runtime_error("layering table: library headers is yes or no: " + line);
        rules.push_back({folder[0], backticked(row[1]), row[2] == "yes"});
    }
    // Also reached when the section holds nothing but the header rows.
    if (rules.empty()) throw std::runtime_error("layering table: no \"## Allowed directions\" table");
    return rules;
}

namespace {

// Lists the includes of one file in line order, the unresolved ones too, because checkFile needs
// them for the library header check.
std::vector<Include> includesOf(const std::string& file, const std::string& text, const std::vector<FolderRule>& rules,
                                const std::function<bool(const std::string&)>& exists) {
    std::vector<Include> found;
    static const std::regex includeLine(R"(^\s*#\s*include\s*([<"])([^>"]+)[>"])");
    std::istringstream lines(text);
    std::string line;
    int number = 0;
    while (std::getline(lines, line)) {
        ++number;
        std::smatch match;
        // The plain search is a cheap filter that spares most lines the regular expression.
        if (line.find("include") == std::string::npos || !std::regex_search(line, match, includeLine)) continue;
        Include include{file, number, match[2], "", match[1] == "\""};
        if (include.quoted) {
            // A path relative to the including file is tried first, as a compiler does for quoted
            // includes; only then is the text read as a path from the root. Angled includes keep
            // an empty target.
            const std::string relative = folderOf(file) + include.written;
            // Normalizing matters for the row lookup: "app/ui/../x.h" would match a row for
            // "app/ui/", while "app/x.h" falls under the row it belongs to.
            if (exists(relative)) include.target = std::filesystem::path(relative).lexically_normal().generic_string();
            else if (namesTreeFolder(include.written, rules)) include.target = include.written;
        }
        found.push_back(include);
    }
    return found;
}

}  // namespace

std::vector<Violation> checkFile(const std::string& file, const std::string& text, const std::vector<FolderRule>& rules,
                                 const std::function<bool(const std::string&)>& exists) {
    std::vector<Violation> found;
    // One row governs the whole file, so it is looked up once before the includes are read.
    const FolderRule* rule = ruleFor(file, rules);
    if (!rule) {
        found.push_back({file, 0, "", "no row of the layering table covers this file"});
        return found;
    }
    for (const Include& include : includesOf(file, text, rules, exists)) {
        const std::string written = include.quoted ? "\"" + include.written + "\"" : "<" + include.written + ">";
        // Applies to quoted and angled includes alike, and goes by the written text since library
        // headers need not resolve to a file of the tree.
        if (!rule->libraryHeaders) {
            for (const auto& prefix : kLibraryHeaderPrefixes) {
                if (startsWith(include.written, prefix)) {
                    found.push_back({file, include.line, written,
                                     rule->folder + " may not include library headers; go through platform/"});
                }
            }
        }
        // Without a target the include names nothing in the tree, so the folder rules have no say.
        if (include.target.empty()) continue;
        const FolderRule* targetRule = ruleFor(include.target, rules);
        // Files under the same row may include each other without the row listing itself. A target
        // without a row is never allowed, so a new folder has to be entered in the table first.
        if (targetRule == rule || (targetRule && allows(*rule, targetRule->folder))) continue;
        const auto slash = include.target.find('/');
        // Names the target's row if it has one. Otherwise a target like "tools/gen/x.h" is
        // reported as "tools/", and a file in the root by its own name.
        const std::string named = targetRule                   ? targetRule->folder
                                  : slash == std::string::npos ? include.target
                                                               : include.target.substr(0, slash + 1);
        found.push_back({file, include.line, written, rule->folder + " may not include " + named});
    }
    return found;
}

bool allows(const FolderRule& rule, const std::string& folder) {
    return std::any_of(rule.mayInclude.begin(), rule.mayInclude.end(), [&](const std::string& entry) {
        if (entry.size() > 1 && entry.compare(entry.size() - 2, 2, "/*") == 0)
            return startsWith(folder, entry.substr(0, entry.size() - 1));
        return entry == folder;
    });
}

namespace {

std::vector<std::string> sourcesBelow(const std::filesystem::path& root, const std::vector<std::string>& skipped) {
    namespace fs = std::filesystem;
    static const std::vector<std::string> sourceExtensions = {".h", ".hpp", ".c", ".cc", ".cpp"};
    std::vector<std::string> files;
    // An explicit iterator is needed because disable_recursion_pending belongs to the iterator,
    // not to the entry a range loop would give.
    for (auto it = fs::recursive_directory_iterator(root); it != fs::recursive_directory_iterator(); ++it) {
        const std::string relative = fs::relative(it->path(), root).generic_string();
        const std::string name = it->path().filename().string();
        if (it->is_directory()) {
            // The name tests apply at any depth, and "build" is a prefix, so "build-debug" is left
            // out too. Entries of `skipped` must equal the relative path exactly, without a
            // trailing slash.
            const bool skip = name.front() == '.' || startsWith(name, "build") || name == "node_modules" ||
                              std::find(skipped.begin(), skipped.end(), relative) != skipped.end();
            // Keeps the next increment from descending into the folder.
            if (skip) it.disable_recursion_pending();
            continue;
        }
        const auto extension = it->path().extension().string();
        if (std::find(sourceExtensions.begin(), sourceExtensions.end(), extension) != sourceExtensions.end()) {
            files.push_back(relative);
        }
    }
    // Gives findings a fixed order, as directory iteration promises none.
    std::sort(files.begin(), files.end());
    return files;
}

std::string readText(const std::filesystem::path& path) {
    // Binary mode leaves line ends as stored. A carriage return at the end of a line does not
    // disturb the include pattern, which stops at the closing quote or bracket.
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

}  // namespace

std::vector<Violation> scanTree(const std::filesystem::path& root, const std::vector<FolderRule>& rules,
                                const std::vector<std::string>& skipped) {
    // Only regular files count, so a folder with the same name as an include does not resolve it.
    const auto exists = [&](const std::string& path) { return std::filesystem::is_regular_file(root / path); };
    std::vector<Violation> found;
    for (const auto& file : sourcesBelow(root, skipped)) {
        // Findings come out grouped by file in path order, and by line within each file.
        auto inFile = checkFile(file, readText(root / file), rules, exists);
        found.insert(found.end(), inFile.begin(), inFile.end());
    }
    return found;
}

std::vector<Include> treeIncludes(const std::filesystem::path& root, const std::vector<FolderRule>& rules,
                                  const std::vector<std::string>& skipped) {
    const auto exists = [&](const std::string& path) { return std::filesystem::is_regular_file(root / path); };
    std::vector<Include> found;
    for (const auto& file : sourcesBelow(root, skipped)) {
        for (auto& include : includesOf(file, readText(root / file), rules, exists)) {
            // Drops library and other unresolved includes. Moving is fine because the loop keeps
            // the returned vector alive and nothing reads its elements afterwards.
            if (!include.target.empty()) found.push_back(std::move(include));
        }
    }
    return found;
}

std::string describe(const Violation& violation) {
    std::string text = violation.file + ":" + std::to_string(violation.line) + ": ";
    // Findings about a whole file have no include, so their text goes straight from the position
    // to the reason.
    if (!violation.include.empty()) text += "#include " + violation.include + ": ";
    return text + violation.reason;
}

}  // namespace ov::layering

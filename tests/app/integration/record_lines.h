#pragma once
// Reading the executable's --record file: its lines, whether some appear in
// order, how many start with a prefix.

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

namespace ov::testing {

inline std::vector<std::string> readLines(const std::string& path) {
    std::vector<std::string> lines;
    std::ifstream in(path);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

inline std::string joined(const std::vector<std::string>& lines) {
    std::string all;
    for (const std::string& line : lines) all += "\n  " + line;
    return all;
}

// Whether lines starting with each of `expected` appear in this order (other lines between).
inline ::testing::AssertionResult inOrder(const std::vector<std::string>& lines,
                                          const std::vector<std::string>& expected) {
    std::size_t at = 0;
    for (const std::string& want : expected) {
        while (at < lines.size() && lines[at].rfind(want, 0) != 0) ++at;
        if (at == lines.size()) {
            return ::testing::AssertionFailure() << "missing, in order: \"" << want << "\" in" << joined(lines);
        }
        ++at;
    }
    return ::testing::AssertionSuccess();
}

inline int countStarting(const std::vector<std::string>& lines, const std::string& prefix) {
    int n = 0;
    for (const std::string& line : lines) n += line.rfind(prefix, 0) == 0;
    return n;
}

}  // namespace ov::testing

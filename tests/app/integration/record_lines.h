#pragma once
// Reading the executable's --record file: its lines, whether some appear in
// order, how many start with a prefix; and the local backend's game settings.

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "platform/json/json_util.h"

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

// The game settings of the local backend (OV_DEV_SETTINGS, or the one devserver/run writes).
inline plat::Json localBackendSettings() {
    const char* file = std::getenv("OV_DEV_SETTINGS");
    const char* source = std::getenv("OV_SOURCE_DIR");
    const std::string path =
        file ? file : std::string(source ? source : ".") + "/devserver/run/ostravine.settings.json";
    std::ifstream in(path);
    auto backend = plat::parseJson(std::string(std::istreambuf_iterator<char>(in), {}));
    EXPECT_TRUE(backend) << "no settings of the local backend at " << path;
    return backend.value_or(plat::Json::object());
}

inline int countStarting(const std::vector<std::string>& lines, const std::string& prefix) {
    int n = 0;
    for (const std::string& line : lines) n += line.rfind(prefix, 0) == 0;
    return n;
}

}  // namespace ov::testing

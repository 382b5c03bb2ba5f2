#pragma once
// Collects what the game prints to its console during one test.

#include <string>
#include <vector>

#include "core/console.h"

namespace ov::testing {

class ConsoleCapture {
public:
    ConsoleCapture() {
        setConsoleEnabled(true);
        setConsoleSink([this](const std::string& line) { lines.push_back(line); });
    }
    ~ConsoleCapture() { setConsoleSink({}); }
    bool printed(const std::string& part) const {
        for (const auto& l : lines) {
            if (l.find(part) != std::string::npos) return true;
        }
        return false;
    }
    std::vector<std::string> lines;
};

}  // namespace ov::testing

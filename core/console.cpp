/*
 * Sends a line to the sink when one is set, otherwise to stdout; the list form joins its parts and
 * calls the single-line form, so both obey the same switch.
 */
#include "core/console.h"

#include <cstdio>

namespace ov {

namespace {
bool enabled = true;
std::function<void(const std::string&)>& sink() {
    static std::function<void(const std::string&)> s;
    return s;
}
}  // namespace

void consolePrint(const std::string& line) {
    if (!enabled) return;
    if (sink()) {
        sink()(line);
    } else {
        std::printf("%s\n", line.c_str());
    }
}

void consolePrint(std::initializer_list<std::string> parts) {
    std::string line;
    for (const std::string& part : parts) {
        // The address check keeps the tab after an empty first part.
        if (!line.empty() || &part != parts.begin()) line += '\t';
        line += part;
    }
    consolePrint(line);
}

void setConsoleEnabled(bool on) { enabled = on; }

void setConsoleSink(std::function<void(const std::string&)> s) { sink() = std::move(s); }

}  // namespace ov

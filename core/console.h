#pragma once
// The game's console print. Release builds (BUILDMODE) silence it; tests
// capture it.

#include <functional>
#include <string>

namespace ov {

void consolePrint(const std::string& line);
// Joins the parts with tabs, as the game's print did.
void consolePrint(std::initializer_list<std::string> parts);
void setConsoleEnabled(bool enabled);
// Receives every printed line instead of stdout; empty restores stdout.
void setConsoleSink(std::function<void(const std::string&)> sink);

}  // namespace ov

/*
 * Builds errors that carry a readable stack trace, and cleans error text for display. raise
 * constructs a ScriptError, whose constructor walks the stack before the throw unwinds it.
 */
#include "platform/app/error.h"

#include <cxxabi.h>
#include <execinfo.h>

#include <cstdlib>
#include <memory>
#include <regex>

namespace plat {

namespace {

// backtrace_symbols gives "binary(mangled+0x12) [addr]"; show the readable name.
std::string demangleLine(const char* line) {
    std::string text(line);
    auto open = text.find('(');
    auto plus = text.find('+', open);
    // A frame without a symbol reads "binary(+0x12)", leaving nothing to demangle, so the line
    // stays as it is.
    if (open == std::string::npos || plus == std::string::npos || plus == open + 1) return text;
    std::string mangled = text.substr(open + 1, plus - open - 1);
    int status = 0;
    // __cxa_demangle allocates its result with malloc, hence std::free.
    std::unique_ptr<char, void (*)(void*)> name(abi::__cxa_demangle(mangled.c_str(), nullptr, nullptr, &status),
                                                std::free);
    // Plain C names such as main fail to demangle and keep the whole line.
    if (status != 0 || !name) return text;
    return name.get();
}

}  // namespace

std::string captureStackTrace(int skipFrames) {
    void* frames[48];
    int count = backtrace(frames, 48);
    // One malloc block holds the pointers and their strings, so a single free releases both.
    std::unique_ptr<char*, void (*)(void*)> symbols(backtrace_symbols(frames, count), std::free);
    std::string trace;
    // The extra 1 skips this function's own frame. A null symbols yields an empty trace.
    for (int i = skipFrames + 1; i < count && symbols; ++i) {
        trace += "  ";
        trace += demangleLine(symbols.get()[i]);
        trace += '\n';
    }
    return trace;
}

// The 2 also skips this constructor and raise, when neither is inlined.
ScriptError::ScriptError(const std::string& message) : std::runtime_error(message), trace_(captureStackTrace(2)) {}

void raise(const std::string& message) { throw ScriptError(message); }

std::string scrubbedForDisplay(const std::string& text) {
    static const std::regex url(R"re([A-Za-z][A-Za-z0-9+.-]*://[^\s"'<>]+)re");
    static const std::regex address(R"re(\s*\[0x[0-9A-Fa-f]+\]|\+?0x[0-9A-Fa-f]+)re");
    static const std::regex ip(R"re(\b\d{1,3}(\.\d{1,3}){3}(:\d+)?\b)re");
    // An absolute or home-relative path keeps only its last step.
    static const std::regex path(R"re((^|[\s("'=:])(~?/[^\s()"'\[\]]*/)([^\s()"'\[\]/]*))re");
    // The matcher recurses per character; an alert shows no more than this anyway.
    constexpr std::size_t kLongest = 4000;
    std::string out = text.size() > kLongest ? text.substr(0, kLongest) + "…" : text;
    out = std::regex_replace(out, url, "(server)");
    out = std::regex_replace(out, address, "");
    out = std::regex_replace(out, ip, "(address)");
    // $1 puts back the character before the path: "open /home/x/a.png" becomes "open a.png".
    out = std::regex_replace(out, path, "$1$3");
    return out;
}

}  // namespace plat

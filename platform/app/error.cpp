#include "platform/app/error.h"

#include <cxxabi.h>
#include <execinfo.h>

#include <cstdlib>
#include <memory>

namespace plat {

namespace {

// backtrace_symbols gives "binary(mangled+0x12) [addr]"; show the readable name.
std::string demangleLine(const char* line) {
    std::string text(line);
    auto open = text.find('(');
    auto plus = text.find('+', open);
    if (open == std::string::npos || plus == std::string::npos || plus == open + 1) return text;
    std::string mangled = text.substr(open + 1, plus - open - 1);
    int status = 0;
    std::unique_ptr<char, void (*)(void*)> name(abi::__cxa_demangle(mangled.c_str(), nullptr, nullptr, &status),
                                                std::free);
    if (status != 0 || !name) return text;
    return name.get();
}

}  // namespace

std::string captureStackTrace(int skipFrames) {
    void* frames[48];
    int count = backtrace(frames, 48);
    std::unique_ptr<char*, void (*)(void*)> symbols(backtrace_symbols(frames, count), std::free);
    std::string trace;
    for (int i = skipFrames + 1; i < count && symbols; ++i) {
        trace += "  ";
        trace += demangleLine(symbols.get()[i]);
        trace += '\n';
    }
    return trace;
}

ScriptError::ScriptError(const std::string& message)
    : std::runtime_error(message), trace_(captureStackTrace(2)) {}

void raise(const std::string& message) { throw ScriptError(message); }

}  // namespace plat

#pragma once
// Errors raised inside callbacks. The loop catches every exception a callback
// throws and hands it to the unhandled-error handler; the loop goes on.

#include <functional>
#include <stdexcept>
#include <string>

namespace plat {

// An error that carries the stack trace of the place that raised it.
class ScriptError : public std::runtime_error {
public:
    explicit ScriptError(const std::string& message);
    const std::string& trace() const { return trace_; }

private:
    std::string trace_;
};

// Raises a ScriptError: the game's assertions ("... is not exist!") use it.
[[noreturn]] void raise(const std::string& message);

// Asserts a condition with the given message.
inline void check(bool condition, const std::string& message) {
    if (!condition) raise(message);
}
// A literal message becomes a string only when the check fails (checks on
// per-frame paths cost no allocation).
inline void check(bool condition, const char* message) {
    if (!condition) raise(message);
}

struct UnhandledError {
    std::string message;
    std::string trace;  // stack at the raise, or the loop phase that caught it
};

using ErrorHandler = std::function<void(const UnhandledError&)>;

std::string captureStackTrace(int skipFrames = 1);

// An error text as the player may see it: folders of local paths, server
// addresses and memory addresses taken out (the log keeps the whole text).
std::string scrubbedForDisplay(const std::string& text);

}  // namespace plat

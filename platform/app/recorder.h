#pragma once
// The --record file: one line per scene change, backend call and popup, for
// tests and bug reports. Without a file it records nothing.

#include <fstream>
#include <string>

namespace plat {

class Recorder {
public:
    // Throws std::runtime_error when the file cannot be created.
    void open(const std::string& path);
    bool isOpen() const { return out_.is_open(); }
    // Writes "<kind> <text>" and flushes, so a crash loses nothing.
    void record(const std::string& kind, const std::string& text);

private:
    std::ofstream out_;
};

}  // namespace plat

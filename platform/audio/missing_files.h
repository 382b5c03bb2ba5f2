#pragma once
// Reports each missing sound file once, however often it is asked for.

#include <functional>
#include <set>
#include <string>

namespace plat {

class MissingFiles {
public:
    using Sink = std::function<void(const std::string& line)>;
    // The default sink writes to stderr.
    explicit MissingFiles(Sink sink = {});

    void report(const std::string& path);
    bool reported(const std::string& path) const { return reported_.count(path) > 0; }

private:
    Sink sink_;
    std::set<std::string> reported_;
};

}  // namespace plat

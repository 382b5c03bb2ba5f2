#pragma once
// Screen views for the analytics service: every screen reports its path when
// shown; windows report "before" on close to return to the screen below. One
// per run: the game context's.

#include <optional>
#include <string>

#include "platform/json/json_util.h"

namespace plat {
class Runtime;
}

namespace ov {

class Ga {
public:
    // Reports to the runtime's analytics service (none: nothing is sent).
    explicit Ga(plat::Runtime& runtime) : runtime_(runtime) {}
    Ga(const Ga&) = delete;
    Ga& operator=(const Ga&) = delete;

    // Starts the service; without a record it runs in its debug form.
    void init(const std::optional<plat::Json>& settings);
    // "before" stands for the path reported before the current one.
    void enterScene(const std::string& path);
    const std::string& getCurrentScene() const { return currentScene_; }

    // The start-up record, from the settings file.
    plat::Json startRecord() const;
    void reset();

private:
    plat::Runtime& runtime_;
    std::string currentScene_, beforeScene_;
};

}  // namespace ov

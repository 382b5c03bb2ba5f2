#pragma once
// The gateway's two storage boxes: the main box "ostravine" (settings, marks
// and the downloaded tables) and the box "resource" with the installed
// resource pack's version.

#include <optional>
#include <string>

#include "platform/json/json_util.h"

namespace plat {
class Box;
class Runtime;
}  // namespace plat

namespace ov {

class GameBoxes {
public:
    explicit GameBoxes(plat::Runtime& runtime) : runtime_(runtime) {}

    plat::Box& getBox();
    // Sets a key of the main box without saving.
    void setBox(const std::string& key, plat::Json value);
    void saveBox();
    // The rows of a downloaded table ("json_..."); an empty list when absent.
    plat::Json tableRows(const std::string& key);
    plat::Json getAdventOpenNo();

    std::optional<double> getResourceVersion();
    void setResourceVersion(double version);
    // No pack installed: the next start fetches every pack again.
    void clearResourceVersion();
    void saveResourceBox();

private:
    plat::Box& resourceBox();

    plat::Runtime& runtime_;
};

}  // namespace ov

#pragma once
// A stand-in for the battle's character info bar at the top of the hub
// screens, until that bar exists: the current hero's name, level and total
// level on a plain strip, parked above the screen and slid in like the real one.

#include <memory>

#include "platform/display/node.h"
#include "platform/display/text.h"

namespace plat {
class Runtime;
}

namespace ov {

class ModuleNetwork;

class CharInfoStandIn {
public:
    CharInfoStandIn(plat::Runtime& runtime, ModuleNetwork& network) : runtime_(runtime), network_(network) {}

    void initialize();
    void setInit();
    void showUI();
    void refresh();
    void removeAll();
    const std::shared_ptr<plat::Group>& display_obj() const { return display_obj_; }
    const plat::Text& line() const { return *line_; }

private:
    plat::Runtime& runtime_;
    ModuleNetwork& network_;
    std::shared_ptr<plat::Group> display_obj_;
    std::shared_ptr<plat::Text> line_;
};

}  // namespace ov

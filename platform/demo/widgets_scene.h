#pragma once
// "platform.widgets": a development scene with the UI controls (a scroll view
// of buttons, a table view, a text field and an alert shown at start), all
// engine-drawn, to try them with the mouse or take a screenshot.

#include "platform/scene/scene.h"

namespace plat {
class Runtime;
}  // namespace plat

namespace plat::demo {

class WidgetsScene : public Scene {
public:
    explicit WidgetsScene(Runtime& runtime) : runtime_(runtime) {}
    void create(const Json& params) override;

private:
    Runtime& runtime_;
};

}  // namespace plat::demo

#pragma once
// "platform.demo": a development scene showing one of everything the
// renderer draws, in cells of a 160-point grid, for screenshots and the
// pixel tests (tests/platform/demo).

#include "platform/scene/scene.h"

namespace plat::demo {

class DemoScene : public Scene {
public:
    void create(const Json& params) override;
};

}  // namespace plat::demo

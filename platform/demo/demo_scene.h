#pragma once
// "platform.demo": a development scene showing one of everything the
// renderer draws, in cells of a 160-point grid, for screenshots and the
// pixel tests (tests/platform/demo).

#include <memory>

#include "platform/demo/demo_media.h"
#include "platform/scene/scene.h"

namespace plat::demo {

class DemoScene : public Scene {
public:
    void create(const Json& params) override;

private:
    std::unique_ptr<DemoMedia> media_;
};

}  // namespace plat::demo

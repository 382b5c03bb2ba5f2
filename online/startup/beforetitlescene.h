#pragma once
// "scene.beforetitlescene": registers for push notifications and runs the
// pre-title loader, whose continuation enters the title.

#include <memory>

#include "online/startup/beforetitle.h"
#include "platform/scene/scene.h"

namespace plat {
class Runtime;
}

namespace ov {

class BeforeTitleScene : public plat::Scene {
public:
    explicit BeforeTitleScene(plat::Runtime& runtime) : runtime_(runtime) {}
    void create(const plat::Json& params) override;
    void show(plat::ScenePhase phase, const plat::Json& params) override;

    BeforeTitle* loader() const { return loader_.get(); }

private:
    plat::Runtime& runtime_;
    std::shared_ptr<BeforeTitle> loader_;
};

}  // namespace ov

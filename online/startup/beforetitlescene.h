#pragma once
// "scene.beforetitlescene": registers for push notifications and runs the
// pre-title loader, whose continuation enters the title.

#include <memory>

#include "online/startup/beforetitle.h"
#include "platform/scene/scene.h"

namespace ov {

class BeforeTitleScene : public plat::Scene {
public:
    explicit BeforeTitleScene(StartupServices& services) : services_(services) {}
    void create(const plat::Json& params) override;
    void show(plat::ScenePhase phase, const plat::Json& params) override;

    BeforeTitle* loader() const { return loader_.get(); }

private:
    StartupServices& services_;
    std::shared_ptr<BeforeTitle> loader_;
};

}  // namespace ov

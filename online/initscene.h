#pragma once
// "scene.initscene": where the game starts and restarts. It clears the
// scenes left behind and hands over to the language and server chooser.

#include <memory>

#include "online/selectserver.h"
#include "platform/scene/scene.h"

namespace plat {
class Runtime;
}

namespace ov {

inline constexpr const char* kInitScene = "scene.initscene";

class InitScene : public plat::Scene {
public:
    explicit InitScene(plat::Runtime& runtime) : runtime_(runtime) {}
    void create(const plat::Json& params) override;
    void show(plat::ScenePhase phase, const plat::Json& params) override;

    SelectServer* selectServer() const { return selectServer_.get(); }

private:
    plat::Runtime& runtime_;
    std::shared_ptr<SelectServer> selectServer_;
};

}  // namespace ov

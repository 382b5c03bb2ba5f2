#pragma once
// "scene.initscene": where the game starts and restarts. It clears the
// scenes left behind and hands over to the language and server chooser.

#include <functional>
#include <memory>

#include "platform/scene/scene.h"

namespace plat {
class SceneManager;
}

namespace ov {

// The language and server chooser the first scene hands over to.
class StartChooser {
public:
    virtual ~StartChooser() = default;
    virtual std::shared_ptr<plat::DisplayObject> view() = 0;
    // Applies the stored choice and goes on, or shows the chooser.
    virtual void onShow() = 0;
};
using StartChooserFactory = std::function<std::unique_ptr<StartChooser>()>;

class InitScene : public plat::Scene {
public:
    static constexpr const char* kName = "scene.initscene";

    // The online part hands over the real chooser; without one the scene
    // stays empty. The scene manager is the one that holds the scene.
    explicit InitScene(plat::SceneManager& scenes, StartChooserFactory chooser = {})
        : scenes_(scenes),
          chooser_(std::move(chooser)) {}

    void create(const plat::Json& params) override;
    void show(plat::ScenePhase phase, const plat::Json& params) override;

    StartChooser* selectServer() const { return selectServer_.get(); }

private:
    plat::SceneManager& scenes_;
    StartChooserFactory chooser_;
    std::unique_ptr<StartChooser> selectServer_;
};

}  // namespace ov

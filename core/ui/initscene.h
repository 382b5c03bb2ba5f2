#pragma once
// "scene.initscene": where the game starts and restarts. It clears the
// scenes left behind and hands over to the language and server chooser.

#include <functional>
#include <memory>

#include "platform/scene/scene.h"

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
// The online part installs the real chooser; without one the scene stays empty.
void setStartChooserFactory(StartChooserFactory factory);

class InitScene : public plat::Scene {
public:
    static constexpr const char* kName = "scene.initscene";

    void create(const plat::Json& params) override;
    void show(plat::ScenePhase phase, const plat::Json& params) override;

    StartChooser* selectServer() const { return selectServer_.get(); }

private:
    std::unique_ptr<StartChooser> selectServer_;
};

}  // namespace ov

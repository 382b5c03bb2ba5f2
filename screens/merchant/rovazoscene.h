#pragma once
// "scene.rovazoscene.rovazoscene": the merchant Rovazo's shop at the far end
// of the village street, not open yet. The clerk says so; back returns to the
// village.

#include <memory>

#include "core/backkeys.h"
#include "core/ui/frontmask.h"
#include "core/ui/uibase.h"
#include "platform/scene/scene.h"

namespace plat {
class Runtime;
}

namespace ov {

// The shop view: background, clerk, counter, back button and the clerk's line.
class Rovazo : public UIBase {
public:
    explicit Rovazo(GameContext& context);
    const char* displayName() const override { return "rovazo"; }
    void initialize() override;
    // The back button and the back key: the previous scene (the village).
    void onBack();
    const plat::Text& speechText() const { return *speechText_; }
    plat::Button& backButton() const { return *backButton_; }

private:
    std::shared_ptr<plat::Text> speechText_;
    std::shared_ptr<plat::Button> backButton_;
};

class RovazoScene : public plat::Scene {
public:
    static constexpr const char* kName = "scene.rovazoscene.rovazoscene";

    explicit RovazoScene(GameContext& context) : rovazo_(context) {}
    void create(const plat::Json& params) override;
    void show(plat::ScenePhase phase, const plat::Json& params) override;
    void hide(plat::ScenePhase phase) override;
    void destroy() override;

    Rovazo& rovazo() { return rovazo_; }

private:
    Rovazo rovazo_;
    FrontMask frontMask_;
    BackKeyScope backKey_;
};

}  // namespace ov

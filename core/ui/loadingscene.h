#pragma once
// "scene.loadingscene": a random tip picture while the next scene preloads;
// 200 ms after it is on screen it preloads `nextScene` (with the whole
// parameter record) and each of `loadScenes`, and 500 ms later enters
// `nextScene` with the very record it was given.

#include <string>
#include <vector>

#include "core/game_context.h"
#include "core/ui/frontmask.h"
#include "platform/app/owner_scope.h"
#include "platform/app/timer.h"
#include "platform/display/image.h"
#include "platform/scene/scene.h"

namespace ov {

class LoadingScene : public plat::Scene {
public:
    static constexpr const char* kName = "scene.loadingscene";
    static constexpr double kPreloadDelayMs = 200;
    static constexpr double kChangeDelayMs = 500;

    static const std::vector<std::string>& tipNames();

    // The context outlives the scene.
    explicit LoadingScene(GameContext& context) : context_(context) {}

    void create(const plat::Json& params) override;
    void show(plat::ScenePhase phase, const plat::Json& params) override;
    void hide(plat::ScenePhase phase) override;
    void destroy() override;

    const std::string& tipName() const { return tip_; }

private:
    GameContext& context_;
    FrontMask frontMask_;
    std::string tip_;
    plat::OwnerScope scope_;
};

}  // namespace ov

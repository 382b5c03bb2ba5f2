#pragma once
// "scene.lvpkgscene": the level-up package shop as a scene, entered from the
// village menu with {pkgNo}, the package the current hero is in.

#include <memory>

#include "core/ui/frontmask.h"
#include "platform/scene/scene.h"
#include "screens/shop/lvuppkgscene.h"

namespace ov {

class LvPkgScene : public plat::Scene {
public:
    static constexpr const char* kName = "scene.lvpkgscene";

    LvPkgScene(GameContext& context, ModuleNetwork& network, StoreClient& store);
    void create(const plat::Json& params) override;
    void show(plat::ScenePhase phase, const plat::Json& params) override;
    void hide(plat::ScenePhase phase) override;
    void destroy() override;

    LvUpPkgScene& window() { return window_; }

private:
    LvUpPkgScene window_;
    FrontMask frontMask_;
};

}  // namespace ov

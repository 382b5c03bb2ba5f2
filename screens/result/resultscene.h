#pragma once
// "scene.resultscene.resultscene": the result screen under its currency bar
// and the front mask, entered by the battle with the endGame reply (or by
// the stage's cut-scene, which hands it back as {params = reply}).

#include <memory>

#include "core/backkeys.h"
#include "core/ui/frontmask.h"
#include "platform/scene/scene.h"
#include "screens/result/result.h"
#include "screens/shop/assetinfo.h"
#include "core/game_context.h"

namespace ov {

class ResultScene : public plat::Scene {
public:
    static constexpr const char* kName = "scene.resultscene.resultscene";
    static constexpr const char* kMusic = "Journey.mp3";

    ResultScene(GameContext& context, ModuleNetwork& network, ShopWindows windows, SceneEntry enter,
                std::shared_ptr<ResultBanner> banner = nullptr, Result::PlayerReload reload = nullptr);
    void create(const plat::Json& params) override;
    void show(plat::ScenePhase phase, const plat::Json& params) override;
    void hide(plat::ScenePhase phase) override;
    void destroy() override;

    // The reply in the scene's parameters, or null when there is none.
    static plat::Json endGameResultOf(const plat::Json& params);

    Result& result() { return *result_; }
    AssetInfoBar& assetInfo() { return *assetInfo_; }

private:
    GameContext& context_;
    plat::Runtime& runtime_;
    ModuleNetwork& network_;
    std::shared_ptr<Result> result_;
    std::shared_ptr<AssetInfoBar> assetInfo_;
    FrontMask frontMask_;
    BackKeyScope backKey_;
};

}  // namespace ov

#pragma once
// "scene.creditscene": the staff roll under the letterbox mask. It removes
// every hidden scene when it shows, and itself after it has been left.

#include "core/ui/frontmask.h"
#include "platform/scene/scene.h"
#include "screens/credit/credit.h"

namespace ov {

class GameContext;

class CreditScene : public plat::Scene {
public:
    static constexpr const char* kName = "scene.creditscene";

    CreditScene(GameContext& context, ModuleNetwork& network);

    void create(const plat::Json& params) override;
    void show(plat::ScenePhase phase, const plat::Json& params) override;
    void hide(plat::ScenePhase phase) override;
    void destroy() override;

    Credit& credit() { return *credit_; }

private:
    GameContext& context_;
    plat::Runtime& runtime_;
    std::shared_ptr<Credit> credit_;
    FrontMask frontMask_;
};

}  // namespace ov

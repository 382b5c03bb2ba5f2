#pragma once
// "dev.popup": a development scene that shows the UI kit's overlays at once
// on placeholder art: a speech bubble with a name, the Yes/No popup and the
// busy overlay's spinner (the bubble raised and the spinner moved aside, so
// all three read in one picture).

#include <memory>

#include "core/game_context.h"
#include "core/ui/message.h"
#include "platform/scene/scene.h"

namespace ov {

class DevPopupScene : public plat::Scene {
public:
    static constexpr const char* kName = "dev.popup";

    explicit DevPopupScene(GameContext& context) : context_(context) {}

    void create(const plat::Json& params) override;
    void show(plat::ScenePhase phase, const plat::Json& params) override;
    void destroy() override;

private:
    GameContext& context_;
    std::shared_ptr<Message> message_;
};

}  // namespace ov

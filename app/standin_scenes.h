#pragma once
// The stand-in for the title, the screen the start-up chain ends on, until
// the game's own title exists: it only shows that it was reached.

#include "platform/scene/scene.h"

namespace plat {
class Runtime;
}

namespace ov {

class TitleStandIn : public plat::Scene {
public:
    explicit TitleStandIn(plat::Runtime& runtime) : runtime_(runtime) {}
    void create(const plat::Json& params) override;
    void show(plat::ScenePhase phase, const plat::Json& params) override;

private:
    plat::Runtime& runtime_;
};

}  // namespace ov

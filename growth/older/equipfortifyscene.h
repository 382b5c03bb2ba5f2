#pragma once
// "scene.equipfortifyscene.equipfortifyscene": the older, chance-based
// fortify screen: its bag, the item description, the left panel and the
// front mask. No scene enters it. Without an item store of its own it gets
// one that has no items and answers no fortify.

#include <memory>

#include "core/ui/frontmask.h"
#include "growth/older/fortifyports.h"
#include "platform/scene/scene.h"
#include "core/game_context.h"

namespace ov {

class Description;
class FortifyLeft;
class ModuleNetwork;
class OlderBag;

class EquipFortifyScene : public plat::Scene {
public:
    static constexpr const char* kName = "scene.equipfortifyscene.equipfortifyscene";

    EquipFortifyScene(GameContext& context, ModuleNetwork& network, std::unique_ptr<FortifyStore> store = nullptr,
                      std::unique_ptr<FortifySuccessView> successPopup = nullptr);
    ~EquipFortifyScene() override;

    void create(const plat::Json& params) override;
    void show(plat::ScenePhase phase, const plat::Json& params) override;
    void destroy() override;

    OlderBag& bag() { return *bag_; }
    FortifyLeft& left() { return *left_; }
    FortifyStore& store() { return *store_; }

private:
    GameContext& context_;
    ModuleNetwork& network_;
    std::unique_ptr<FortifyStore> store_;
    std::unique_ptr<FortifySuccessView> successPopup_;
    std::shared_ptr<OlderBag> bag_;
    std::shared_ptr<Description> description_;
    std::shared_ptr<FortifyLeft> left_;
    std::unique_ptr<FrontMask> frontMask_;
};

}  // namespace ov

#include "story/storyscenes.h"

#include <memory>

#include "actors/base/condition_placements.h"
#include "actors/heroes/herodata_network.h"
#include "core/gateway_view.h"
#include "online/gateway/module_network.h"
#include "platform/app/error.h"
#include "story/control/controlscene.h"
#include "story/cutscene/eventscene.h"
#include "story/cutscene/storygateway_network.h"

namespace ov {

namespace {

// The services of the game's cut-scenes, made once the gateway exists.
class NetworkStory {
public:
    NetworkStory(plat::Runtime& runtime, ModuleNetwork& network)
        : network_(&network),
          gateway_(network),
          heroData_(network),
          actors_{runtime.app(), runtime.random(), placements_, runtime.physics()},
          heroes_{runtime, heroData_, nullptr},
          services_{runtime, gateway_, actors_, heroes_, runtime.device().resourceDirectory() + "/story"} {}

    StoryServices& services() { return services_; }
    bool serves(plat::Runtime& runtime, ModuleNetwork& network) const {
        return &services_.runtime == &runtime && network_ == &network;
    }

private:
    ModuleNetwork* network_;
    NetworkStoryGateway gateway_;
    NetworkHeroData heroData_;
    conditionPlacements placements_;
    ActorServices actors_;
    HeroServices heroes_;
    StoryServices services_;
};

StoryServices& networkStory() {
    static std::unique_ptr<NetworkStory> story;
    auto* network = dynamic_cast<ModuleNetwork*>(&gateway());
    plat::check(network != nullptr, "the cut-scenes need module_network");
    plat::Runtime& runtime = plat::Runtime::current();
    if (!story || !story->serves(runtime, *network)) story = std::make_unique<NetworkStory>(runtime, *network);
    return story->services();
}

}  // namespace

void registerStoryScenes(plat::SceneManager& scenes) {
    scenes.registerScene(kEventSceneName, [] { return std::make_unique<EventScene>(networkStory()); });
    scenes.registerScene(kControlSceneName, [] { return std::make_unique<ControlScene>(networkStory()); });
}

}  // namespace ov

#include "story/storyscenes.h"

#include <memory>

#include "actors/base/condition_placements.h"
#include "actors/heroes/herodata_network.h"
#include "online/gateway/module_network.h"
#include "story/control/controlscene.h"
#include "story/cutscene/eventscene.h"
#include "story/cutscene/storygateway_network.h"
#include "story/objects/storytables.h"

namespace ov {

namespace {

// The services of the game's cut-scenes, made once the gateway exists.
class NetworkStory {
public:
    NetworkStory(plat::Runtime& runtime, ModuleNetwork& network)
        : gateway_(network),
          heroData_(network),
          actors_{runtime.app(), runtime.random(), placements_, runtime.physics()},
          heroes_{runtime, heroData_, nullptr},
          tables_(runtime.device().resourceDirectory()),
          services_{runtime, gateway_, actors_, heroes_, tables_, runtime.device().resourceDirectory() + "/story"} {}

    StoryServices& services() { return services_; }

private:
    NetworkStoryGateway gateway_;
    NetworkHeroData heroData_;
    conditionPlacements placements_;
    ActorServices actors_;
    HeroServices heroes_;
    StoryTables tables_;
    StoryServices services_;
};

}  // namespace

void registerStoryScenes(plat::SceneManager& scenes, GameContext& context, ModuleNetwork& network) {
    plat::Runtime& runtime = context.runtime();
    // Made on the first cut-scene and shared by both hosts from then on.
    auto story = std::make_shared<std::unique_ptr<NetworkStory>>();
    auto services = [story, &runtime, &network]() -> StoryServices& {
        if (!*story) *story = std::make_unique<NetworkStory>(runtime, network);
        return (*story)->services();
    };
    scenes.registerScene(kEventSceneName,
                         [&context, services] { return std::make_unique<EventScene>(context, services()); });
    scenes.registerScene(kControlSceneName,
                         [&context, services] { return std::make_unique<ControlScene>(context, services()); });
}

}  // namespace ov

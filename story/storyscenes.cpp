/*
 * Registers two scene factories that draw on one bundle of story services. Registration builds no
 * services; the first factory to run creates the bundle, and later runs of either factory get the
 * same one.
 */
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
    // Members are built in declaration order, not in the order written here. services_ is declared
    // last because it takes the gateway, actors, heroes and tables; placements_ likewise precedes
    // actors_, which takes it.
    NetworkStory(GameContext& context, ModuleNetwork& network)
        : gateway_(network),
          heroData_(network),
          actors_{context, context.app(), context.runtime().random(), placements_, context.runtime().physics()},
          heroes_{context.runtime(), heroData_, nullptr},
          tables_(context.runtime().device().resourceDirectory()),
          services_{context.runtime(), gateway_, actors_,
                    heroes_,           tables_,  context.runtime().device().resourceDirectory() + "/story"} {}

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
    // Made on the first cut-scene and shared by both hosts from then on.
    auto story = std::make_shared<std::unique_ptr<NetworkStory>>();
    // Both factories hold copies of this lambda. The outer shared pointer makes the copies see the
    // same inner pointer, so a bundle made through one is found by the other; context and network
    // are captured by reference and must outlive the factories.
    auto services = [story, &context, &network]() -> StoryServices& {
        if (!*story) *story = std::make_unique<NetworkStory>(context, network);
        return (*story)->services();
    };
    scenes.registerScene(kEventSceneName,
                         [&context, services] { return std::make_unique<EventScene>(context, services()); });
    scenes.registerScene(kControlSceneName,
                         [&context, services] { return std::make_unique<ControlScene>(context, services()); });
}

}  // namespace ov

/*
 * Makes hero figures by number and hides the full player character behind the small HeroFigure
 * interface. networkHeroFigures() builds one set of services and returns a factory that holds it.
 * For each number the factory creates the character, initializes it with two null arguments and
 * wraps it in a NetworkHeroFigure, which forwards its calls. The services live as long as the
 * factory or one of its figures does.
 */
#include "growth/equip/networkherofigure.h"

#include "actors/base/condition_placements.h"
#include "actors/heroes/herodata_network.h"
#include "actors/heroes/heroregistry.h"
#include "platform/runtime/runtime.h"

namespace ov {

namespace {

// What every figure of one factory shares; each figure keeps it alive.
struct FigureServices {
    FigureServices(GameContext& context, ModuleNetwork& network)
        : data(network),
          actor{context, context.app(), context.runtime().random(), placements, context.runtime().physics()},
          hero{context.runtime(), data, nullptr} {}
    // Members are built in the order they stand here, so placements and data must stay above actor
    // and hero, which are given them.
    conditionPlacements placements;
    NetworkHeroData data;
    ActorServices actor;
    HeroServices hero;
};

class NetworkHeroFigure : public HeroFigure {
public:
    NetworkHeroFigure(std::shared_ptr<FigureServices> services, std::shared_ptr<PlayerCharacter> hero)
        : services_(std::move(services)),
          hero_(std::move(hero)) {}
    ~NetworkHeroFigure() override { removeAll(); }

    void refreshLook() override { hero_->dress().refreshLook(); }
    void setPos(std::optional<double> x, std::optional<double> y) override { hero_->setPos(x, y); }
    void hideShadow() override { hero_->figure().hideShadow(); }
    void runVillageActions(const std::string& key) override { hero_->figure().runVillageActions(key); }
    void standLeft() override { hero_->figure().standLeft(); }
    void stop() override { hero_->stop(); }
    std::shared_ptr<plat::DisplayObject> imageGroup() override {
        // A hero without an image falls back to its own display object; show() and hide() do
        // nothing in that case.
        return hero_->image() ? hero_->image()->display_obj() : hero_->display_obj();
    }
    void show() override {
        if (hero_->image()) hero_->image()->show();
    }
    void hide() override {
        if (hero_->image()) hero_->image()->hide();
    }
    void removeAll() override {
        if (removed_) return;
        // The flag is set before the work, so an explicit removeAll() followed by the destructor's
        // call removes the character once.
        removed_ = true;
        hero_->stop();
        hero_->removeAll();
    }

private:
    // This stands before hero_ so that it is destroyed after it: the character still has its
    // services while it goes.
    std::shared_ptr<FigureServices> services_;
    std::shared_ptr<PlayerCharacter> hero_;
    bool removed_ = false;
};

}  // namespace

HeroFigureFactory networkHeroFigures(GameContext& context, ModuleNetwork& network) {
    auto services = std::make_shared<FigureServices>(context, network);
    return [services](int hero) -> std::unique_ptr<HeroFigure> {
        auto figure = heroClassTable(hero, services->actor, services->hero);
        if (!figure) return nullptr;
        figure->initialize(nullptr, nullptr);
        return std::make_unique<NetworkHeroFigure>(services, std::move(figure));
    };
}

}  // namespace ov

/*
 * Adapts a playable hero to the VillageFigure interface by forwarding each call. Setup, placement
 * and teardown go to the hero object itself, while poses, movement and position queries go to its
 * inner figure. create() is the way to get one, as the constructor is private and leaves the hero
 * unset.
 */
#pragma once
// The current hero as the village's figure: built on the scene's layer
// setter without a manager, so it takes no battle part.

#include <memory>

#include "actors/base/condition_placements.h"
#include "actors/heroes/herodata_network.h"
#include "actors/heroes/playercharacter.h"
#include "screens/village/villagefigure.h"

namespace ov {

class layerSetter;

class VillageHero : public VillageFigure {
public:
    // Null when the number names no hero class.
    static std::unique_ptr<VillageHero> create(GameContext& context, ModuleNetwork& network, int charNo,
                                               layerSetter& layers);

    void setInit() override { hero_->setInit(std::nullopt); }
    void setPos(std::optional<double> x, std::optional<double> y) override { hero_->setPos(x, y); }
    plat::Point getPos() const override { return hero_->figure().getPos(); }
    void moveTo(std::optional<double> x, std::optional<double> y, double ms) override {
        hero_->figure().moveTo(x, y, ms);
    }
    void standLeft() override { hero_->figure().standLeft(); }
    void standRight() override { hero_->figure().standRight(); }
    void walkLeft() override { hero_->figure().walkLeft(); }
    void walkRight() override { hero_->figure().walkRight(); }
    void left(double dx) override { hero_->figure().left(dx); }
    void right(double dx) override { hero_->figure().right(dx); }
    const std::string& state() const override { return hero_->figure().figureAction(); }
    void stop() override { hero_->stop(); }
    void removeAll() override { hero_->removeAll(); }

private:
    VillageHero(GameContext& context, ModuleNetwork& network);

    // The order of these members matters: they are initialised from top to bottom, and the two
    // service bundles below are built from data_ and placements_.
    NetworkHeroData data_;
    conditionPlacements placements_;
    ActorServices actorServices_;
    HeroServices heroServices_;
    // Filled in by create() once the services exist. Being declared last, this handle is released
    // before the services are destroyed.
    std::shared_ptr<PlayerCharacter> hero_;
};

}  // namespace ov

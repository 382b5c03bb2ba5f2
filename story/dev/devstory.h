#pragma once
// What the development cut-scenes stand on instead of the backend: seen marks
// kept in memory and answered at once, no stages, sample hero data, and the
// shipped script tables.

#include "actors/base/condition_placements.h"
#include "actors/heroes/herodata.h"
#include "core/game_context.h"
#include "story/base/storyports.h"
#include "story/objects/storytables.h"

namespace ov {

// Both speak the game gateway's language: Korean if it says so, else English.
class DevStoryGateway : public StoryGateway {
public:
    explicit DevStoryGateway(const GatewayView& game) : game_(game) {}
    int getLanguage() const override;
    bool getIfShowedEvent(int id) override;
    void setIfShowedEvent(const plat::Owner& owner, int id, bool value, std::function<void()> then) override;
    // A development scene starts no stage.
    void startGame(const plat::Owner&, const plat::Json&, std::function<void(const plat::Json&)>) override {}

private:
    const GatewayView& game_;
    plat::Json marks_ = plat::Json::object();
};

class DevHeroData : public HeroData {
public:
    explicit DevHeroData(const GatewayView& game) : game_(game) {}
    plat::Json finalData(int) override { return {{"level", 1}, {"hp", 100}, {"mp", 100}}; }
    plat::Json equips(int) override { return plat::Json::object(); }
    plat::Json tableRows(const std::string&) override { return plat::Json::array(); }
    int language() override;

private:
    const GatewayView& game_;
};

class DevStory {
public:
    explicit DevStory(GameContext& context);
    StoryServices& services() { return services_; }

private:
    DevStoryGateway gateway_;
    DevHeroData heroData_;
    conditionPlacements placements_;
    ActorServices actors_;
    HeroServices heroes_;
    StoryTables tables_;
    StoryServices services_;
};

}  // namespace ov

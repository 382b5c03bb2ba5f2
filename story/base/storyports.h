#pragma once
// What the cut-scenes ask of the rest of the game: a narrow view of the
// player-state gateway (language, seen marks, starting a stage), the
// actor services a cut-scene hero is built with and the shipped tables. The game installs the
// gateway's adapter (storygateway_network); tests install a recording fake.

#include <functional>
#include <string>

#include "actors/base/character.h"
#include "actors/heroes/playercharacter.h"
#include "platform/app/owner.h"
#include "platform/json/json_util.h"
#include "platform/runtime/runtime.h"

namespace ov {

class StoryTables;

class StoryGateway {
public:
    virtual ~StoryGateway() = default;
    // 1 Korean, 2 English.
    virtual int getLanguage() const = 0;
    // True when the directing id is marked seen.
    virtual bool getIfShowedEvent(int id) = 0;
    // Marks the id (refreshIfShowedEvent under the busy overlay unless the
    // mark already holds the value) and calls then while its owner lives; a
    // failed call restarts the game and never calls then.
    virtual void setIfShowedEvent(const plat::Owner& owner, int id, bool value, std::function<void()> then) = 0;
    // startGame; then gets the reply's result {stamina, itemList, stageInfo}
    // while its owner lives.
    virtual void startGame(const plat::Owner& owner, const plat::Json& stageId,
                           std::function<void(const plat::Json&)> then) = 0;
};

// Everything a cut-scene module stands on; all outlive the module.
struct StoryServices {
    plat::Runtime& runtime;
    StoryGateway& gateway;
    ActorServices& actors;
    HeroServices& heroes;
    // The skeleton settings and sprite sets the init records build from.
    StoryTables& tables;
    // Where the script tables are: the application's "story" folder.
    std::string storyDirectory;
};

}  // namespace ov

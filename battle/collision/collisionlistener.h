#pragma once
// The contact dispatch: for each contact start between two categorised
// bodies whose pair of categories it knows, it calls the operations of the
// two owners: a hero strike on an enemy or a treasure box, an enemy's touch
// on the hero, and the hero picking up gold or an item. Everything else,
// contact ends included, is ignored; while it runs, the physics world is
// told so and never pairs two bodies no entry wants.

#include <memory>
#include <optional>
#include <span>

#include "battle/collision/collisiontype.h"
#include "battle/collision/skillrows.h"
#include "battle/contract/battle_ports.h"
#include "battle/contract/contact_roles.h"
#include "platform/app/life_token.h"
#include "platform/app/random.h"
#include "platform/physics/physics_world.h"

namespace ov {

class collisionlistener {
public:
    // The rows are the skill rows read once for the whole program.
    collisionlistener(plat::PhysicsWorld& world, BattleManagerPort& manager, plat::Random& draws,
                      const skillRows& skills);
    ~collisionlistener();
    collisionlistener(const collisionlistener&) = delete;
    collisionlistener& operator=(const collisionlistener&) = delete;

    void run();
    void stop();
    void removeAll() {}

    // One contact report (what run() registers).
    void dispatch(const plat::ContactEvent& event);

    // What a body may touch while the dispatch runs: a categorised one only
    // the categories it has an entry with; one without a category anything.
    static std::optional<plat::ContactFilter> contactFilter(const plat::DisplayObject& node);

private:
    using Handler = void (collisionlistener::*)(const plat::DisplayObject& first, const plat::DisplayObject& second);
    struct Entry {
        collisiontype::Category first, second;
        Handler handle;
    };
    static std::span<const Entry> entries();

    void heroStrike(const plat::DisplayObject& effect, const plat::DisplayObject& struck);
    void enemyTouch(const plat::DisplayObject& hero, const plat::DisplayObject& toucher);
    void pickUpGold(const plat::DisplayObject& hero, const plat::DisplayObject& drop);
    void pickUpItem(const plat::DisplayObject& hero, const plat::DisplayObject& drop);
    void pickUp(const plat::DisplayObject& drop, bool gold);

    plat::PhysicsWorld& world_;
    BattleManagerPort& manager_;
    plat::Random& draws_;
    const skillRows& skills_;
    plat::ListenerId listener_ = 0;
    plat::LifeToken alive_;
};

}  // namespace ov

/*
 * Turns contact reports from the physics world into calls on the owners of the two bodies. run()
 * registers dispatch and a contact filter, both driven by the one table in entries(), so a pair
 * added there is both let through by the world and handled. dispatch puts the two bodies in the
 * entry's order and calls its handler, which asks each owner for the role it needs and gives up
 * when one is missing. Strikes and touches are resolved by combatsystem::combat with the shared
 * draws_, and the outcome goes to the owners and the battle manager.
 */
#include "battle/collision/collisionlistener.h"

#include "battle/combat/combatsystem.h"

namespace ov {

namespace ct = collisiontype;

namespace {

// The owner behind a node in the role asked for, kept alive while it is used.
template <typename Role>
struct roleOf {
    std::shared_ptr<plat::NodeOwner> owner;
    Role* role = nullptr;
    // The cast gives null both for a node without an owner and for an owner that lacks the role,
    // so one test of the holder covers both.
    explicit roleOf(const plat::DisplayObject& node) : owner(node.owner()) { role = dynamic_cast<Role*>(owner.get()); }
    explicit operator bool() const { return role != nullptr; }
    Role* operator->() const { return role; }
};

}  // namespace

// The dispatch table: one entry a pair of categories, the first role's
// category first. Every other pair is ignored.
std::span<const collisionlistener::Entry> collisionlistener::entries() {
    // Static storage, because the returned span refers to the table after the call has ended.
    static constexpr Entry table[] = {
        {ct::ATTACKEFFECT, ct::ENEMY, &collisionlistener::heroStrike},
        {ct::ATTACKEFFECT, ct::TREASUREBOX, &collisionlistener::heroStrike},
        {ct::PC, ct::ENEMY, &collisionlistener::enemyTouch},
        {ct::PC, ct::ENEMYATTACK, &collisionlistener::enemyTouch},
        {ct::PC, ct::GOLD, &collisionlistener::pickUpGold},
        {ct::PC, ct::EQUIPMENT, &collisionlistener::pickUpItem},
        {ct::PC, ct::ETCDROP, &collisionlistener::pickUpItem},
    };
    return table;
}

std::optional<plat::ContactFilter> collisionlistener::contactFilter(const plat::DisplayObject& node) {
    const auto category = ct::categoryOf(node);
    if (!category) return std::nullopt;
    plat::ContactFilter filter{*category, 0};
    // Both sides of each entry are looked at, so the filters of two bodies agree on a pair. PC
    // gets ENEMY, ENEMYATTACK, GOLD, EQUIPMENT and ETCDROP, which is 2 + 8 + 32 + 64 + 128 = 234;
    // GOLD gets only PC, which is 1.
    for (const Entry& entry : entries()) {
        if (entry.first == *category) filter.mask |= entry.second;
        if (entry.second == *category) filter.mask |= entry.first;
    }
    return filter;
}

collisionlistener::collisionlistener(plat::PhysicsWorld& world, BattleManagerPort& manager, plat::Random& draws,
                                     const skillRows& skills)
    : world_(world),
      manager_(manager),
      draws_(draws),
      skills_(skills) {}

// The world may already be gone at program exit, so the destructor leaves
// the registration alone; the token keeps it from reaching this object.
collisionlistener::~collisionlistener() = default;

void collisionlistener::run() {
    // A listener id of 0 means stopped. A second run() therefore registers nothing, and stop()
    // without a run() leaves the world's filter alone.
    if (listener_) return;
    auto alive = alive_.watch();
    listener_ = world_.addContactListener([this, alive](const plat::ContactEvent& event) {
        if (alive) dispatch(event);
    });
    // No other listener reacts to a pair of categorised bodies.
    world_.setContactFilter(&collisionlistener::contactFilter);
}

void collisionlistener::stop() {
    if (!listener_) return;
    world_.removeContactListener(listener_);
    world_.setContactFilter(nullptr);
    listener_ = 0;
}

void collisionlistener::dispatch(const plat::ContactEvent& event) {
    if (event.phase != plat::ContactPhase::Began || !event.object1 || !event.object2) return;
    const auto c1 = ct::categoryOf(*event.object1), c2 = ct::categoryOf(*event.object2);
    if (!c1 || !c2) return;
    // The body of the entry's first category takes the first role.
    const unsigned pair = *c1 + *c2;
    // The sum finds the entry whichever body was reported first: PC with ENEMY is 1 + 2 = 3 and
    // ATTACKEFFECT with ENEMY is 4 + 2 = 6. The handler is then called with the bodies swapped if
    // needed.
    for (const Entry& entry : entries()) {
        if (entry.first + entry.second != pair) continue;
        if (*c1 == entry.first) (this->*entry.handle)(*event.object1, *event.object2);
        else (this->*entry.handle)(*event.object2, *event.object1);
        return;
    }
}

void collisionlistener::heroStrike(const plat::DisplayObject& effect, const plat::DisplayObject& struck) {
    roleOf<StrikeSource> source(effect);
    roleOf<HitTarget> target(struck);
    if (!source || !target) return;
    const attackInfo attack = source->getAttackInfo(effect);
    // The skill's conditions come first, so a weaken raises this very strike.
    if (attack.skillId != 0) {
        if (const skillRow* row = skills_.find(attack.skillId)) {
            for (int kind : row->kinds) {
                conditionRecord record;
                record.skillId = row->skillID;
                record.condition.id = kind;
                record.condition.info = source->getConditionInfo(attack.skillId);
                record.condition.duration = row->conditionDuration;
                record.condition.on = true;
                if (row->targetsEnemy) target->setCondition(record);
            }
        }
    }
    // An action type of 0 ends here: the conditions above are already set, but no draw, damage,
    // combo or enemy panel follows.
    if (attack.actionType == 0) return;
    const combatResult result = combatsystem::combat(attack, target->getHitInfo(attack.actionType), draws_);
    // Tested after combat, so a strike on a dead target still uses up its five draws.
    if (!target->alive()) return;
    if (result.ifAutoGuard) {
        target->autoGuard();
    } else if (target->hit(result)) {
        // Only a hit the target accepts counts for the combo and is reported back to the attacker;
        // a guarded one does neither.
        manager_.addCombo();
        source->attacked(result, effect);
    }
    // The panel also appears for a guarded or refused strike. A struck owner without the panel
    // role is passed over.
    if (roleOf<EnemyInfoSource> panel(struck); panel) manager_.showEnemyUi(panel->getInfo());
}

// Unlike heroStrike, a dead source is turned away before combat, so it uses no draws. The enemy
// panel is shown before the guard is looked at, and a guarded touch leaves both the hero and the
// combo as they were apart from the autoGuard call.
void collisionlistener::enemyTouch(const plat::DisplayObject& hero, const plat::DisplayObject& toucher) {
    roleOf<HitTarget> pc(hero);
    roleOf<TouchSource> source(toucher);
    if (!pc || !source || !source->alive()) return;
    const attackInfo attack = source->getAttackInfo(AttackKey::touching(toucher));
    const combatResult result = combatsystem::combat(attack, pc->getHitInfo(), draws_);
    manager_.showEnemyUi(source->getInfo());
    if (result.ifAutoGuard) {
        pc->autoGuard();
        return;
    }
    // The answer of hit is not looked at: an unguarded touch resets the combo either way.
    pc->hit(result);
    manager_.resetCombo();
}

void collisionlistener::pickUpGold(const plat::DisplayObject&, const plat::DisplayObject& drop) { pickUp(drop, true); }

void collisionlistener::pickUpItem(const plat::DisplayObject&, const plat::DisplayObject& drop) { pickUp(drop, false); }

// Both kinds of drop are told they were taken; only for gold does the amount go on to the manager.
void collisionlistener::pickUp(const plat::DisplayObject& dropNode, bool gold) {
    roleOf<DropPickup> drop(dropNode);
    if (!drop) return;
    const double amount = drop->amount();  // what the coin held when it was touched
    drop->gotByPc();
    if (gold) manager_.getGold(amount);
}

}  // namespace ov

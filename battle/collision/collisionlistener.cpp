#include "battle/collision/collisionlistener.h"

#include "battle/combat/combatsystem.h"

namespace ov {

namespace ct = collisiontype;

namespace {

constexpr int key(ct::Category a, ct::Category b) { return a + b; }

// The owner behind a node in the role asked for, kept alive while it is used.
template <typename Role>
struct roleOf {
    std::shared_ptr<plat::NodeOwner> owner;
    Role* role = nullptr;
    explicit roleOf(const plat::DisplayObject& node) : owner(node.owner()) { role = dynamic_cast<Role*>(owner.get()); }
    explicit operator bool() const { return role != nullptr; }
    Role* operator->() const { return role; }
};

}  // namespace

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
    if (listener_) return;
    auto alive = alive_.watch();
    listener_ = world_.addContactListener([this, alive](const plat::ContactEvent& event) {
        if (alive) dispatch(event);
    });
}

void collisionlistener::stop() {
    if (!listener_) return;
    world_.removeContactListener(listener_);
    listener_ = 0;
}

void collisionlistener::dispatch(const plat::ContactEvent& event) {
    if (event.phase != plat::ContactPhase::Began || !event.object1 || !event.object2) return;
    const auto c1 = ct::categoryOf(*event.object1), c2 = ct::categoryOf(*event.object2);
    if (!c1 || !c2) return;
    // The body of the entry's first category takes the first role.
    auto ordered = [&](ct::Category first) -> std::pair<const plat::DisplayObject&, const plat::DisplayObject&> {
        if (*c1 == first) return {*event.object1, *event.object2};
        return {*event.object2, *event.object1};
    };
    switch (*c1 + *c2) {
        case key(ct::ATTACKEFFECT, ct::ENEMY):
        case key(ct::ATTACKEFFECT, ct::TREASUREBOX): {
            auto [effect, struck] = ordered(ct::ATTACKEFFECT);
            heroStrike(effect, struck);
            break;
        }
        case key(ct::PC, ct::ENEMY):
        case key(ct::PC, ct::ENEMYATTACK): {
            auto [hero, toucher] = ordered(ct::PC);
            enemyTouch(hero, toucher);
            break;
        }
        case key(ct::PC, ct::GOLD): pickUp(ordered(ct::PC).second, true); break;
        case key(ct::PC, ct::EQUIPMENT):
        case key(ct::PC, ct::ETCDROP): pickUp(ordered(ct::PC).second, false); break;
        default: break;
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
    if (attack.actionType == 0) return;
    const combatResult result = combatsystem::combat(attack, target->getHitInfo(attack.actionType), draws_);
    if (!target->alive()) return;
    if (result.ifAutoGuard) {
        target->autoGuard();
    } else if (target->hit(result)) {
        manager_.addCombo();
        source->attacked(result, effect);
    }
    if (roleOf<EnemyInfoSource> panel(struck); panel) manager_.showEnemyUi(panel->getInfo());
}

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
    pc->hit(result);
    manager_.resetCombo();
}

void collisionlistener::pickUp(const plat::DisplayObject& dropNode, bool gold) {
    roleOf<DropPickup> drop(dropNode);
    if (!drop) return;
    const double amount = drop->amount();  // what the coin held when it was touched
    drop->gotByPc();
    if (gold) manager_.getGold(amount);
}

}  // namespace ov

#pragma once
// ConditionClass: the buffs and debuffs of one actor. A slot per source
// skill and kind switches the kind's effect on the actor on and off, a
// repeating 500 ms checker counts the slots' time down, and five pooled
// effect sprites show the visible kinds (weaken, slow, stun, berserk).

#include <array>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "battle/contract/combat_records.h"
#include "core/scenery/playscenebase.h"
#include "platform/app/life_token.h"
#include "platform/app/recycling_allocator.h"

namespace ov {

class Character;

struct conditionSlot {
    std::optional<bool> inEffect;  // unset before the first switch
    std::optional<double> durationLeft;
    // What a slow took off, so that its end gives back exactly that.
    double slowFactor = 1;
    double slowTaken = 0;
};

// skill number -> kind -> slot. A respawned enemy starts from no slots and
// strikes fill them again: their nodes are recycled.
template <typename Key, typename Value>
using recycledMap = std::map<Key, Value, std::less<Key>, plat::RecyclingAllocator<std::pair<const Key, Value>>>;
using conditionSlots = recycledMap<int, recycledMap<int, conditionSlot>>;

class ConditionClass : public playscenebase {
public:
    static constexpr int kEffectCount = 5;
    static constexpr double kCheckMs = 500;
    static constexpr const char* kChecker = "conditionChecker";

    struct effectSprite {
        std::shared_ptr<plat::Sprite> sprite;
        bool onUse = false;
        std::string id;  // the slot key, "skill-kind"
        int kind = 0;
    };

    // The owner outlives its condition object (it owns it).
    explicit ConditionClass(Character& owner);

    void initialize();
    // Starts the checker unless one is stored; clears every slot without switching it off.
    void setInit();
    // Ignored while the owner is not alive.
    void setCondition(const conditionRecord& record);
    const conditionSlots& getConditions() const { return conditions_; }
    // Cancels the checker (its handle stays stored) and resets the owner's
    // condition-driven fields; slots, move speed and critical rate stay.
    void cancelTimers();
    // Frees and hides every effect sprite and forgets the checker.
    void dispose() override;
    void removeAll() override;

    // The first free sprite set up for the kind; null when all are used.
    effectSprite* getEffect(int kind);
    effectSprite* getUsingEffect(const std::string& key);
    void showEffect(int kind, const std::string& key);
    void hideEffect(const std::string& key);

    const std::array<effectSprite, kEffectCount>& effects() const { return effects_; }
    static std::string slotKey(int skillId, int kind);

private:
    void apply(int skillId, int kind, const std::optional<conditionInfo>& info, bool on, conditionSlot& slot);
    void slow(bool on, const conditionInfo& info, conditionSlot& slot, const std::string& key);
    void check();
    void effectEnded(effectSprite& effect);

    Character& char_;
    conditionSlots conditions_;
    std::array<effectSprite, kEffectCount> effects_;
    plat::LifeToken alive_;
};

}  // namespace ov

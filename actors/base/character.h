#pragma once
// Character: the base of every battle actor (heroes, enemies, bosses). It
// owns the actor's image (a skeleton or a sprite sheet) with its sensor
// body, the auto-guard spark, the condition object and the actor's named
// timers, and builds the attack and defence records the combat formula
// reads. A subclass sets `layers` and `physicsTable`, calls initialize, and
// supplies the stats before its first setInit; it also decides what a hit does.

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <variant>

#include "battle/contract/combat_records.h"
#include "battle/contract/contact_roles.h"
#include "core/scenery/imagesheetloader.h"
#include "core/scenery/layersetter.h"
#include "core/scenery/playscenebase.h"
#include "core/scenery/spineloader.h"
#include "core/scenery/stagefigure.h"
#include "platform/app/app.h"
#include "platform/app/random.h"

namespace ov {

class ConditionClass;
class conditionPlacements;

// What every actor of one battle (or screen) shares: the loop's timers, the
// game's random generator, the condition effect placements and the world
// their bodies live in.
struct ActorServices {
    plat::App& app;
    plat::Random& random;
    const conditionPlacements& placements;
    plat::PhysicsWorld* physics;  // the battle's bodies; null where nothing collides
};

struct SkeletonImageOptions {
    double scale = 1;
    SpineOptions skeletonOptions;
};

// How an actor's image is made: imageType "skeleton" or "imageSheet", and
// the wrapper's load options for that kind.
struct ActorInitTable {
    std::string imageType;
    std::variant<SkeletonImageOptions, ImageSheetOptions> image;
};

class Character : public playscenebase,
                  public StageFigure,
                  public HitTarget,
                  public std::enable_shared_from_this<Character> {
public:
    static constexpr const char* kSkeleton = "skeleton";
    static constexpr const char* kImageSheet = "imageSheet";
    static constexpr int kGuardFrames = 6;
    static constexpr double kGuardMs = 600;
    static constexpr double kGuardHideDelayMs = 100;

    explicit Character(ActorServices& services, PlaySceneSheets sheets = {});
    ~Character() override;

    // Builds the image, its body, the guard spark and the condition object.
    // The actor must be held by a shared_ptr (its nodes point back at it).
    virtual void initialize(const ActorInitTable& initTable);
    // Arms the actor for use: full HP and MP, alive, conditions cleared.
    virtual void setInit();

    // A key naming a row of atkTableSet makes it current; any other key changes nothing.
    virtual void attack(const AttackKey& key);
    // With a key, attack(key) first; then a fresh record of the current row.
    virtual attackInfo getAttackInfo(const AttackKey& key = AttackKey::none());
    // The damage range of a row: minimum and maximum.
    virtual std::pair<double, double> getAttackDamage(const actionRow& row);
    hitInfo getHitInfo(std::optional<int> actionType = std::nullopt) override;
    void autoGuard() override;
    bool alive() const override { return isAlive; }

    virtual void die();
    void dispose() override;
    void pause() override;
    void resume() override;
    void setColor(const ColorFade& fade);
    virtual void setSpeed(double v);
    // Nothing means 1.
    virtual void setSpeedMultiple(std::optional<double> multiple);
    void setCondition(const conditionRecord& record) override;
    // Cancels every named timer; the entries stay.
    void cancelTimers();
    // Moving actors restore their velocity here (after a stun).
    virtual void refreshSpeed() {}
    // Heals up to maxHp (the berserk condition).
    virtual void increaseHp(double amount);

    void removeAll() override;

    // Starts a named timer, replacing (and cancelling) one of the same name.
    // The callback runs only while the actor exists.
    plat::TimerHandle startTimer(const std::string& name, double ms, plat::Callback fn, int iterations = 1);

    // Set by the subclass before initialize. Without a layer setter (a
    // figure outside battle) the spark and the condition effects stay in the
    // actor's own group.
    layerSetter* layers = nullptr;
    BodyRecord physicsTable;

    // Made by initialize.
    std::shared_ptr<SpineLoader> image;
    std::shared_ptr<plat::Sprite> autoGuardEffect;
    std::shared_ptr<ConditionClass> condition;
    double moveSpeed = 0;
    std::map<std::string, actionRowRef> atkTableSet;

    // Reset by setInit.
    double hp = 0, mp = 0;
    bool isAlive = false;
    double damageIncrease = 0;
    bool damageIncreaseOnSkill1 = false, damageIncreaseOnSkill3 = false;
    double criticalDamageIncrease = 0, criticalRateIncrease = 0;
    bool weaken = false;
    double berserkDmgUp = 0;
    double speedMultiple = 1;
    double scale = 1;
    bool isPause = false;

    // Stats the subclass supplies.
    double maxHp = 0, maxMp = 0;
    double normalAttackMinDmg = 0, normalAttackMaxDmg = 0;
    double skillAttackMinDmg = 0, skillAttackMaxDmg = 0;
    double hyperAttackMinDmg = 0, hyperAttackMaxDmg = 0;
    int attackElement = kElementNone, defenseElement = kElementNone;
    double criticalRate = 0, criticalDmg = 0, guardBreakAtt = 0, bossAttIncrease = 0;
    std::optional<double> attributeIncrease;
    double atkStatus = 1, defStatus = 1;
    double physicalPierceRate = 0, magicalPierceRate = 0;
    double physicalResistRate = 0, magicalResistRate = 0;
    double physicalDefense = 0, magicalDefense = 0;
    double darkDefenseIncrease = 0, lightDefenseIncrease = 0, earthDefenseIncrease = 0, waterDefenseIncrease = 0,
           fireDefenseIncrease = 0;
    double autoGuardRate = 0;
    bool isBoss = false;
    bool isStunImmune = false;
    std::map<int, resistRow> actionResistTable;
    actionRowRef atkTable;

    ActorServices& services() const { return services_; }

protected:
    // Puts one of the actor's nodes into a layer (or its own group without a layer setter).
    void placeInLayer(const std::shared_ptr<plat::DisplayObject>& node, const std::string& layer);

private:
    void buildImage(const ActorInitTable& initTable);
    void buildGuardSpark();
    void hideGuardSpark();

    ActorServices& services_;
};

}  // namespace ov

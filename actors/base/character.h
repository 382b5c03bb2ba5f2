#pragma once
// Character: the base of every battle actor (heroes, enemies, bosses). It
// owns the actor's image (a skeleton or a sprite sheet) with its sensor
// body, the auto-guard spark, the condition object and the actor's named
// timers, and builds the attack and defence records the combat formula
// reads. A subclass sets the layers and the physics table, calls initialize,
// and supplies the stats before its first setInit; it also decides what a hit does.

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <variant>

#include "actors/base/actorstats.h"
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

// What every actor of one battle (or screen) shares: the game context, the
// loop's timers, the game's random generator, the condition effect
// placements and the world their bodies live in.
struct ActorServices {
    GameContext& context;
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
    bool alive() const override { return isAlive_; }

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

    void removeAll() override;

    // Starts a named timer, replacing (and cancelling) one of the same name.
    // The callback runs only while the actor exists.
    plat::TimerHandle startTimer(const std::string& name, double ms, plat::Callback fn, int iterations = 1);

    // The layer setter the actor's nodes go into; none for a figure outside battle.
    layerSetter* layers() const { return layers_; }
    // Made by initialize.
    const std::shared_ptr<SpineLoader>& image() const { return image_; }
    const std::shared_ptr<plat::Sprite>& autoGuardEffect() const { return autoGuardEffect_; }
    const std::shared_ptr<ConditionClass>& condition() const { return condition_; }
    double moveSpeed() const { return moveSpeed_; }
    // The action rows by key, and the current one.
    const std::map<std::string, actionRowRef>& atkTableSet() const { return atkTableSet_; }
    void setAtkTableSet(std::map<std::string, actionRowRef> rows) { atkTableSet_ = std::move(rows); }
    const actionRowRef& atkTable() const { return atkTable_; }
    void setAtkTable(actionRowRef row) { atkTable_ = std::move(row); }

    // Reset by setInit.
    double hp() const { return hp_; }
    double mp() const { return mp_; }
    // Set as they stand, nothing reported (a hero's changes go through its HUD feed).
    void setHp(double value) { hp_ = value; }
    void setMp(double value) { mp_ = value; }
    double speedMultiple() const { return speedMultiple_; }
    // Sets the multiple without what setSpeedMultiple does with it (the spawner, before the behaviour starts).
    void presetSpeedMultiple(double multiple) { speedMultiple_ = multiple; }
    bool isPause() const { return isPause_; }
    const ActorBoosts& boosts() const { return boosts_; }

    // Supplied by the subclass before its first setInit (or by a scene that stages the actor).
    const ActorStats& stats() const { return stats_; }
    void setStats(const ActorStats& stats) { stats_ = stats; }
    // The spawner makes the stage's boss of an enemy.
    void setBoss(bool boss) { stats_.isBoss = boss; }

    ActorServices& services() const { return services_; }

protected:
    // Set before initialize.
    void setLayers(layerSetter* layers) { layers_ = layers; }
    void setPhysicsTable(const BodyRecord& body) { physicsTable_ = body; }
    ActorStats& writableStats() { return stats_; }
    ActorBoosts& writableBoosts() { return boosts_; }
    void setAlive(bool alive) { isAlive_ = alive; }
    // Moving actors restore their velocity here (after a stun).
    virtual void refreshSpeed() {}
    // Heals up to maxHp (the berserk condition).
    virtual void increaseHp(double amount);

    // Puts one of the actor's nodes into a layer (or its own group without a layer setter).
    void placeInLayer(const std::shared_ptr<plat::DisplayObject>& node, const std::string& layer);

private:
    void buildImage(const ActorInitTable& initTable);
    void buildGuardSpark();
    void hideGuardSpark();

    // Its own part: the conditions raise the boosts and the critical rate, and slow the actor.
    friend class ConditionClass;

    ActorServices& services_;
    layerSetter* layers_ = nullptr;
    BodyRecord physicsTable_;
    std::shared_ptr<SpineLoader> image_;
    std::shared_ptr<plat::Sprite> autoGuardEffect_;
    std::shared_ptr<ConditionClass> condition_;
    double moveSpeed_ = 0;
    std::map<std::string, actionRowRef> atkTableSet_;
    actionRowRef atkTable_;
    double hp_ = 0, mp_ = 0;
    bool isAlive_ = false;
    ActorBoosts boosts_;
    double speedMultiple_ = 1;
    double scale_ = 1;  // the size the condition effects take
    bool isPause_ = false;
    ActorStats stats_;
};

}  // namespace ov

#pragma once
// class.pet (label "pet"): an older pet actor that follows the hero 100 ms
// behind and fires a shot every second from its pool. It stands on an older
// actor base that the live Character does not offer (construction without
// an init table, a base reset, a ground level); that base and the hero's
// velocity hook are the interfaces below, which nothing in the game
// implements. Its category "pet" and its shots' "petAttack" are not
// categories of the contact dispatch.

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "actors/base/character.h"
#include "platform/runtime/runtime.h"

namespace ov {

class petattack;

// A skin of a pet: its sheet, sequences, scale and place.
struct PetSkin {
    std::string imageSheet, imageSheetAtlas;
    std::vector<plat::SpriteSequence> sequence;
    double xScale = 1, yScale = 1;
    plat::Point character{0, 0};
};

struct PetShadow {
    std::string filename;
    plat::Point coordinates{0, 0};
    double xScale = 1, yScale = 1;
};

// The older actor base the pet was written for.
class OlderActorBase {
public:
    virtual ~OlderActorBase() = default;
    // The construction without an init table: the actor's sprite image from its skin.
    virtual std::shared_ptr<plat::Sprite> construct(Character& actor, const PetSkin& spriteOptions) = 0;
    virtual void reset(Character& actor) = 0;
    virtual double groundLevel() const = 0;
};

// The hero a pet follows: each velocity it is given is also handed to `also`.
class OlderPetHero {
public:
    virtual ~OlderPetHero() = default;
    virtual void wrapVelocitySetter(std::function<void(double vx, double vy)> also) = 0;
};

// The pet's attack record (an older form; not an attackInfo).
struct petAttackRecord {
    std::string attackName = "pet";
    double hyperCharge = 0;
    std::string stun = "FALSE";
    std::string fireballDelete, arrowDelete, obstacleDelete;
    std::string attackResistType = "normalAttack";
    double pushX = 0, pushY = 0, pushDelay = 0;
    bool ifCritical = false;
    double damage = 0;
};

class pet : public Character {
public:
    static constexpr const char* kLabel = "pet";
    static constexpr const char* kCollisionType = "pet";
    static constexpr double kFollowDelayMs = 100;

    // The art folder holds the shadow picture.
    pet(ActorServices& services, OlderActorBase& older, std::string artDirectory);
    ~pet() override;

    using Character::getAttackInfo;
    using Character::initialize;
    void initialize(OlderPetHero& hero, layerSetter& layerSetter, const plat::Json& statsRecord);
    void reset();
    void run();
    petAttackRecord getAttackInfo(plat::Random& draws) const;
    void stop() override;
    void removeAll() override;
    bool hit(const combatResult&) override { return false; }

    const plat::Json& stats() const { return stats_; }
    // One stat of the class data, changed after initialize.
    void setStat(const std::string& key, plat::Json value) { stats_[key] = std::move(value); }
    // After initialize.
    const std::shared_ptr<plat::Sprite>& display_image() const { return display_image_; }
    const std::shared_ptr<plat::DisplayObject>& shadow_obj() const { return shadow_obj_; }
    const std::shared_ptr<petattack>& petAttack() const { return petAttack_; }
    // The shadow of the class data, before initialize.
    const std::optional<PetShadow>& shadow() const { return shadow_; }
    void setShadow(std::optional<PetShadow> shadow) { shadow_ = std::move(shadow); }

protected:
    // Class data; a pet kind fills skins and may change the shadow.
    std::map<std::string, PetSkin> skins_;
    std::optional<PetShadow> shadow_;

private:
    void follow(double vx, double vy);

    OlderActorBase& older_;
    plat::Json stats_;
    std::string artDirectory_;
    std::string runAnimation_ = "run";
    OlderPetHero* pc_ = nullptr;
    layerSetter* layerSetterRef_ = nullptr;
    std::shared_ptr<plat::Sprite> display_image_;
    std::shared_ptr<plat::DisplayObject> shadow_obj_;
    std::shared_ptr<petattack> petAttack_;
    const PetSkin* imageOptions_ = nullptr;
};

}  // namespace ov

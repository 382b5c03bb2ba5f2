#pragma once
// class.petattack (label "petAttack"): a pet's pool of ten shots. Every
// second the first free shot flies from the pet by the pet's beam distance
// at its beam speed and is freed at the end; the shots carry the category
// "petAttack", which the contact dispatch does not know.

#include <array>
#include <map>
#include <memory>
#include <string>

#include "core/scenery/layersetter.h"
#include "platform/app/owner_scope.h"
#include "platform/display/sprite.h"
#include "platform/runtime/runtime.h"

namespace ov {

class pet;
struct petAttackRecord;

class petattack {
public:
    static constexpr const char* kLabel = "petAttack";
    static constexpr const char* kCollisionType = "petAttack";
    static constexpr int kShots = 10;
    static constexpr double kShootEveryMs = 1000;

    struct ShotType {
        plat::Point coord{0, 0};
        plat::BlendMode blendMode = plat::BlendMode::Screen;
        std::map<std::string, int> frames;  // shot picture to frame number
    };
    struct Shot {
        std::shared_ptr<plat::Sprite> sprite;
        bool inUse = false;
        plat::TweenHandle flight;
    };

    explicit petattack(plat::Runtime& runtime);
    ~petattack();

    // `shootType` names the sheet "images/pet/<type>.png": a plain name only.
    void initialize(layerSetter& layers, pet& owner, const std::string& shootType, const std::string& shootSkin);
    void reset();
    void shoot();
    void run();
    // The pet's record.
    petAttackRecord getAttackInfo(plat::Random& draws) const;
    void stop();
    void removeAll();

    // The shot types by sheet name.
    const std::map<std::string, ShotType>& skins() const { return skins_; }
    void addSkin(const std::string& type, ShotType shot) { skins_[type] = std::move(shot); }
    // The sheet initialize chose; empty for a name that is no plain file name.
    const std::string& imageSheet() const { return imageSheet_; }
    const std::array<Shot, kShots>& shots() const { return shots_; }
    const std::shared_ptr<plat::Group>& display_obj() const { return group_; }

private:
    plat::Runtime& runtime_;
    pet* pet_ = nullptr;
    std::map<std::string, ShotType> skins_;
    std::string shootType_, shootSkin_, imageSheet_, imageSheetAtlas_;
    std::map<std::string, plat::TimerHandle> timers_;
    std::shared_ptr<plat::Group> group_;
    std::array<Shot, kShots> shots_;
    plat::OwnerScope scope_;
};

}  // namespace ov

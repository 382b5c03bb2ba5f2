#pragma once
// gachapopup ("GachaPopup"): the box-opening overlay. A box of the caller's
// skin opens for 2.2 s, then the new items are revealed one every 2 s, each
// with its large picture, grade icon, fireworks, turning lights, sparkles and
// a congratulation banner; after the last one the overlay closes itself and
// calls the caller back. The back key is held while it plays.

#include <array>
#include <functional>
#include <memory>
#include <string>

#include "core/scenery/spine.h"
#include "online/popups/boxopening.h"
#include "platform/app/timer.h"

namespace plat {
class Runtime;
}

namespace ov {

class Fireworks;
class ItemImage;
class ItemPicture;
class ModuleNetwork;

SheetFields equipShopSheet();

class GachaPopup : public BoxOpening {
public:
    static constexpr double kFirstRevealMs = 2200, kRevealMs = 2000;
    static constexpr double kLightTurnMs = 4000, kSparkleMs = 1500;
    static constexpr int kSparkles = 12;
    static constexpr const char* kTag = "gacha";
    static constexpr const char* kStartSound = "gacha_start.wav";
    static constexpr const char* kRevealSound = "gach_result.wav";

    GachaPopup(GameContext& context, ModuleNetwork& network);
    ~GachaPopup() override;
    const char* displayName() const override { return "GachaPopup"; }

    void initialize() override;
    // Raises when the overlay could not be built.
    void run(const std::string& skin, const plat::Json& objectIds, std::function<void()> after = {}) override;
    // Closes at once: pending reveals and the close are cancelled too.
    void stop() override;
    void removeAll() override;

    void showSequence(const std::string& objectId);
    void showItem(const plat::Json& record);
    void showGrade(int grade);
    void playEffect();
    void playCongraturation();  // kept as the game spells it
    // One reveal of a record with the overlay shown, without the grade icon
    // and without holding the back key.
    void showSequenceTest(const plat::Json& record);

    bool isShown() const { return display_obj() && display_obj()->isVisible(); }
    Spine& box() const { return *box_; }
    Spine& congraturation() const { return *congraturation_; }
    Fireworks& fireworks() const { return *fireworks_; }
    const std::shared_ptr<plat::Sprite>& gradeIcon() const { return gradeIcon_; }
    const std::shared_ptr<plat::Sprite>& rotationLight() const { return lights_[0]; }
    const std::shared_ptr<plat::Sprite>& rotationLight2() const { return lights_[1]; }
    const std::shared_ptr<plat::Group>& particles() const { return particles_; }
    ItemImage& itemImage() const { return *itemImage_; }
    // The picture of the latest reveal, or null.
    ItemPicture* item() const { return item_; }
    // The sparkles' home points, drawn once at initialize.
    const std::array<plat::Point, kSparkles>& sparkleHomes() const { return homes_; }

private:
    void turnLights();
    void scheduleReveals(const plat::Json& objectIds);
    void close();

    ModuleNetwork& network_;
    std::array<std::shared_ptr<plat::Sprite>, 2> lights_;
    std::shared_ptr<plat::Group> particles_;
    std::array<std::shared_ptr<plat::Sprite>, kSparkles> sparkles_;
    std::array<plat::Point, kSparkles> homes_{};
    std::shared_ptr<Spine> box_, congraturation_;
    std::shared_ptr<Fireworks> fireworks_;
    std::shared_ptr<plat::Sprite> gradeIcon_;
    std::shared_ptr<ItemImage> itemImage_;
    ItemPicture* item_ = nullptr;
    std::function<void()> after_;
    // Every part made: a build that failed half-way (art missing) has nothing to run or stop.
    bool built_ = false;
    bool holding_ = false;
    // The reveals and the close: cancelled with the overlay, so nothing runs on a gone one.
    plat::TimerBag schedule_;
};

}  // namespace ov

/*
 * Adapts a Spine to the busy animation interface. The constructor loads the skeleton at once, and
 * the overrides pass straight through to that Spine, so the factory's caller deals only with the
 * base type.
 */
#include "core/scenery/powerupanimation.h"

#include "core/scenery/spine.h"

namespace ov {

namespace {

class PowerUpSkeleton : public BusyAnimation {
public:
    PowerUpSkeleton(GameContext& context, const std::string& imageSheet, const std::string& imageSheetLua)
        : spine_(context) {
        SpineOptions powerUp;
        powerUp.jsonFile = "images/ui/powerup_loading.json";
        powerUp.imageSheet = imageSheet;
        powerUp.imageSheetLua = imageSheetLua;
        powerUp.scale = 1.4;
        spine_.initialize(powerUp);
    }
    std::shared_ptr<plat::DisplayObject> display_obj() const override { return spine_.display_obj(); }
    void play() override {
        // Setting the sequence drops a running timer, so a repeated play starts the animation
        // over.
        spine_.setSequence("animation", false);
        spine_.play();
    }
    void stop() override { spine_.stop(); }
    // Reads the Spine's timer handle, not the animation's progress.
    bool isPlaying() const override { return spine_.isPlaying(); }

private:
    Spine spine_;
};

}  // namespace

std::unique_ptr<BusyAnimation> powerUpAnimation(GameContext& context, const std::string& imageSheet,
                                                const std::string& imageSheetLua) {
    return std::make_unique<PowerUpSkeleton>(context, imageSheet, imageSheetLua);
}

}  // namespace ov

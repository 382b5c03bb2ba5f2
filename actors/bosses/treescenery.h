#pragma once
// TreeScenery: everything of the tree boss that is stage rather than actor:
// the group in layer "background_1" with the background tree (a skeleton),
// the trunk, five puddles, three roots and the laser's charge sprite, and the
// front trunk piece in "background_0" before the actors. It scrolls in with
// the background (the front piece 1.2 times as fast, like a nearer layer),
// and at the tree's death it lights up and fades out.

#include <array>
#include <functional>
#include <memory>

#include "core/scenery/layersetter.h"
#include "core/scenery/playscenebase.h"
#include "core/scenery/positionupdater.h"
#include "core/scenery/spineloader.h"
#include "platform/app/random.h"
#include "platform/app/tween.h"

namespace ov {

// A plain display object on the position updater.
class NodeMover : public UpdaterObj {
public:
    explicit NodeMover(const std::shared_ptr<plat::DisplayObject>& node) : node_(node) {}
    std::shared_ptr<plat::DisplayObject> display_obj() const override { return node_.lock(); }

private:
    std::weak_ptr<plat::DisplayObject> node_;
};

class TreeScenery : public playscenebase {
public:
    static constexpr double kAwayX = 1300;
    static constexpr double kFrontParallax = 1.2;
    static constexpr double kFrontX = 554, kFrontY = 545;
    static constexpr double kTrunkX = 578, kTrunkY = 310;
    static constexpr double kChargeX = 800, kChargeY = 300;
    static constexpr double kOutOfSightX = 1600;

    explicit TreeScenery(GameContext& context);

    void build(layerSetter& layers, plat::Random& random);
    void showAll();
    void hideAll();
    // Everything 1300 points right of its place (the front piece 1.2 x 1300).
    void placeAway();
    void placeHome();
    void playAll();
    // Scrolls in at `bgVelocity` (points per frame, negative); `arrived` when the group reaches x 0.
    void approach(double bgVelocity, std::function<void()> arrived);
    void stopApproach();
    // The death: the background tree plays "die", every part brightens over `ms`.
    void lightUp(plat::TweenService& tweens, double ms);
    void fadeOut(plat::TweenService& tweens, double ms);
    void removeAll() override;

    const std::shared_ptr<SpineLoader>& bgTree() const { return bgTree_; }
    const std::shared_ptr<plat::Sprite>& trunk() const { return trunk_; }
    const std::shared_ptr<plat::Sprite>& frontBg() const { return frontBg_; }
    // The laser's charge, shown by the tree.
    const std::shared_ptr<plat::Sprite>& skillEff() const { return skillEff_; }
    const std::array<std::shared_ptr<plat::Sprite>, 8>& bgAnis() const { return bgAnis_; }

private:
    std::shared_ptr<SpineLoader> bgTree_;
    std::shared_ptr<plat::Sprite> trunk_, frontBg_, skillEff_;
    std::array<std::shared_ptr<plat::Sprite>, 8> bgAnis_;
    std::shared_ptr<NodeMover> groupMover_, frontMover_;
};

}  // namespace ov

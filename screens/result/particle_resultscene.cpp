/*
 * Drives two groups of light flakes up the screen, one small move per frame. The flakes get random
 * speeds, offsets and opacities once, in initialize; after that a flake's height alone decides its
 * sideways swing and, inside the band, its opacity. A flake that reaches the top is sent back
 * below the bottom, so the same sprites are used endlessly. The listener id doubles as the running
 * flag, with 0 meaning stopped.
 */
#include "screens/result/particle_resultscene.h"

#include <algorithm>
#include <cmath>

#include "platform/app/app.h"
#include "platform/app/random.h"
#include "screens/result/resultsheet.h"

namespace ov {

namespace {

// Large flakes that start this near either end of the band start unseen.
constexpr double kLargeHiddenBelow = 130, kLargeHiddenAbove = 523;

}  // namespace

ParticleResultScene::ParticleResultScene(GameContext& context, plat::App& app, plat::Random& random)
    : UIBase(context, resultSheet()),
      app_(app),
      random_(random) {}

ParticleResultScene::~ParticleResultScene() {
    // The frame callback holds a pointer to this object, so it must not outlive it.
    if (frameListener_ != 0) app_.removeEnterFrame(frameListener_);
}

void ParticleResultScene::initialize() {
    if (uiinitialized()) return;
    UIBase::initialize();
    groupA_ = newGroup();
    groupB_ = newGroup();
    for (const auto& group : {groupA_, groupB_}) group->setX(kGroupShift);
    makeFlakes(*groupA_, flakesA_);
    makeFlakes(*groupB_, flakesB_);
    hide();
}

void ParticleResultScene::makeFlakes(plat::Group& group, std::vector<Flake>& flakes) {
    flakes.reserve(flakes.size() + kLarge + kSmall);
    for (int i = 0; i < kLarge + kSmall; ++i) {
        const bool large = i < kLarge;
        // Offsets are later scaled by 0.01: large flakes stray up to about 5 points from the
        // curve, small ones up to about 50.
        const int spread = large ? 1000 : 10000;
        Flake flake;
        flake.image = wholeSheetSprite(sheet(), large ? "particle_b" : "particle_s");
        flake.image->setBlendMode(plat::BlendMode::Screen);
        const double y = random_.range(80, 573);
        flake.image->setY(y);
        // Spreads the climb around 1 point per frame: an adjustment of 15 slows it to 0.85, and
        // -14 speeds it up to 1.14.
        flake.yAdjust = random_.range(1, 30) - 15;
        flake.xAdjust = random_.range(1, spread) - spread / 2;
        flake.maxAlpha = random_.range(1, 10) * 0.1;
        const double size = random_.range(5, 10) * 0.1;
        flake.image->setScale(size, size);
        if (large && (y > kLargeHiddenAbove || y < kLargeHiddenBelow)) flake.image->setAlpha(0);
        group.insert(flake.image);
        flakes.push_back(std::move(flake));
    }
}

void ParticleResultScene::run() {
    show();
    // Calling run twice must not add a second listener, which would move every flake twice per
    // frame.
    if (frameListener_ != 0) return;
    frameListener_ = app_.addEnterFrame(scope(), [this](const plat::FrameEvent&) { frame(); });
}

void ParticleResultScene::stop() {
    if (!uiinitialized()) return;
    hide();
    if (frameListener_ != 0) app_.removeEnterFrame(frameListener_);
    // Back to 0 so that a later run registers again.
    frameListener_ = 0;
    UIBase::stop();
}

void ParticleResultScene::removeAll() {
    // Stops the frame calls before the flakes they walk through are cleared.
    stop();
    flakesA_.clear();
    flakesB_.clear();
    groupA_.reset();
    groupB_.reset();
    UIBase::removeAll();
}

double ParticleResultScene::alphaAt(double y, double maxAlpha, double alpha) {
    if (y <= kTop) return alpha;
    // A straight fade towards the top: with a maxAlpha of 0.58, halfway up at y 152.5 gives 0.58 /
    // 145 * 72.5 = 0.29.
    if (y <= kFadeTop) return std::max(0.0, maxAlpha / (kFadeTop - kTop) * (y - kTop));
    // Here maxAlpha sets how fast the flake brightens and 1 is the cap: with 0.5 it has 0.5 at y
    // 548 and 1 from y 523 upwards.
    if (y <= kBottom) return std::min(1.0, maxAlpha / 25 * (kBottom - y));
    return alpha;
}

void ParticleResultScene::move(Flake& flake, Swing swing) {
    plat::Sprite& image = *flake.image;
    const double y = image.y();
    // The sine runs from -1 to 1, so the wide swing covers x 320 to 620 and the narrow one 420 to
    // 570, before the flake's own offset and the group's shift.
    const double x =
        swing == Swing::Wide ? (std::sin((y - 161) / 100) + 1) * 150 + 320 : (std::sin((y + 299) / 100) + 1) * 75 + 420;
    const double next = y - 1 + flake.yAdjust * 0.01;
    image.setPosition(x + flake.xAdjust * 0.01, next <= kTop ? kRestart : next);
    // Uses the height before the wrap, so a flake sent to the bottom keeps its nearly faded
    // opacity until it climbs back into the band.
    image.setAlpha(alphaAt(next, flake.maxAlpha, image.alpha()));
}

void ParticleResultScene::frame() {
    for (Flake& flake : flakesA_) move(flake, Swing::Wide);
    for (Flake& flake : flakesB_) move(flake, Swing::Narrow);
}

}  // namespace ov

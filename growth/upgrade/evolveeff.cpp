/*
 * Plays a timed effect whose stages start one another: show restarts the parts and arms a timer,
 * the timer calls flash, and flash chains a fade to white and a fade back, with one callback of
 * the owner after each. Both fades and the glow's pulse record their handles in tweens_, so stop
 * can cancel them along with the timer. The stage is built once and reused by later shows.
 */
#include "growth/upgrade/evolveeff.h"

#include "core/console.h"
#include "core/globals.h"
#include "core/scenery/pex.h"
#include "growth/items/itemimage.h"
#include "growth/upgrade/fortifysuccesspopup.h"
#include "platform/app/error.h"
#include "platform/particles/particle_emitter.h"
#include "platform/runtime/runtime.h"

namespace ov {

namespace {

// The middle of a 960 by 640 screen.
constexpr double kCentreX = 480, kCentreY = 320;

}  // namespace

EvolveEff::EvolveEff(GameContext& context, ModuleNetwork& network)
    : UIBase(context, fortifyDirectionSheet()),
      runtime_(context.runtime()),
      network_(network) {}

EvolveEff::~EvolveEff() { stop(); }

void EvolveEff::initialize() {
    if (uiinitialized()) return;
    UIBase::initialize();
    group_ = newGroup();
    // Inserted first, to lie behind the rest of the group.
    group_->insert(newBlackBg());
    skeleton_ = std::make_shared<Spine>(context());
    SpineOptions options;
    options.jsonFile = "images/ui/rovazoscene/awaken.json";
    options.imageSheet = "images/ui/rovazoscene/rovazoscene.png";
    options.imageSheetLua = "imageAtlases.rovazoscene";
    skeleton_->initialize(options);
    skeleton_->display_obj()->setPosition(kCentreX, kCentreY);
    group_->insert(skeleton_->display_obj());
    auto front = newImage("eff_powerup_front01");
    front->setBlendMode(plat::BlendMode::Multiply);
    front->setPosition(kCentreX, kCentreY);
    // Stretches the image over the full screen: one of 480 by 320 is scaled by 2 both ways. The
    // lower bound of 1 keeps an image that reports no size from causing a division by zero.
    front->setScale(960 / std::max(1.0, front->contentWidth()), 640 / std::max(1.0, front->contentHeight()));
    group_->insert(front);
    try {
        // If loading throws, emitter_ stays null, which is why show and flash test it.
        emitter_ = plat::ParticleEmitter::fromParams(
            pex::load("powerup_particle.pex", "powerup_texture.png", context().resourceDirectory()),
            context().resourceDirectory());
        emitter_->setPosition(kCentreX, kCentreY);
        group_->insert(emitter_);
    } catch (const std::exception& error) {
        // The burst is decoration; the effect plays without it.
        consolePrint(std::string("evolve effect: ") + error.what());
    }
    const auto& sheet = *this->sheet();
    target_ = newSprite({{"target",
                          sheet.frameIndex("eff_powerup_target_01"),
                          10,
                          {},
                          1500,
                          0,
                          plat::LoopDirection::Forward,
                          nullptr}});
    target_->setScale(4, 4);
    target_->setBlendMode(plat::BlendMode::Screen);
    glow_ = newImage("eff_powerup_bg01");
    sparks_ = newSprite(
        {{"sparks", sheet.frameIndex("eff_powerup_d01"), 4, {}, 600, 0, plat::LoopDirection::Forward, nullptr}});
    sparks_->setScale(1.4, 1.4);
    for (const auto& part : {target_, glow_, sparks_}) {
        part->setPosition(kCentreX, kCentreY);
        group_->insert(part);
    }
    picture_ = std::make_shared<ItemImage>(context(), network_);
    picture_->initialize();
    group_->insert(picture_->display_obj());
    removes.push_back(picture_);
    // Inserted last so that it covers the other parts, and transparent until flash raises it.
    white_ = newWhite();
    white_->setAlpha(0);
    group_->insert(white_);
    display_obj()->setVisible(false);
}

void EvolveEff::show(const plat::Json& equipNo, std::function<void()> after, std::function<void()> ended) {
    // Builds the stage on first use, so the caller need not have done so.
    initialize();
    afterFunc_ = std::move(after);
    ended_ = std::move(ended);
    display_obj()->setVisible(true);
    display_obj()->toFront();
    group_->setVisible(true);
    // The flash of an earlier show left everything but the white layer hidden.
    for (int i = 0; i < group_->numChildren(); ++i) group_->child(i)->setVisible(true);
    white_->setAlpha(0);
    // An item without a picture plays the effect without one.
    if (ItemPicture* picture = picture_->getItem(equipNo)) picture->setPosition(kCentreX, kCentreY);
    skeleton_->setSequence("animation", false);
    skeleton_->play();
    if (emitter_) emitter_->start();
    target_->play();
    sparks_->play();
    pulseGlow(0.4);
    auto alive = alive_.watch();
    // With the flash times added, `after` comes 2500 ms after the start and `ended` at 2800 ms.
    wait_ = runtime_.app().performWithDelay(alive_, kPlayMs, [this, alive](const plat::TimerEvent&) {
        if (alive) flash();
    });
}

// Fades the glow to alpha, then calls itself with the other end: 0.4 leads to 1, and 1 back to
// 0.4, one second each way. It has no end of its own; stop breaks the chain by cancelling the
// running tween.
void EvolveEff::pulseGlow(double alpha) {
    auto alive = alive_.watch();
    plat::TweenParams params;
    params.values[plat::TweenProperty::Alpha] = alpha;
    params.time = kGlowMs;
    params.onComplete = [this, alive, alpha] {
        if (alive) pulseGlow(alpha < 1 ? 1 : 0.4);
    };
    tweens_.push_back(runtime_.app().tweens().to(alive_, glow_, params));
}

void EvolveEff::flash() {
    auto alive = alive_.watch();
    plat::TweenParams in;
    in.values[plat::TweenProperty::Alpha] = 1;
    in.time = kFlashInMs;
    in.onComplete = [this, alive] {
        if (!alive) return;
        for (int i = 0; i < group_->numChildren(); ++i) {
            // Hidden while the screen is white, so the fade back uncovers the owner's result and
            // not the effect.
            if (group_->child(i) != white_) group_->child(i)->setVisible(false);
        }
        skeleton_->stop();
        if (emitter_) emitter_->stop();
        // Moved to a local first, so the callable stays alive through its own call even if that
        // call leads to a new show.
        if (auto after = std::move(afterFunc_)) after();
        plat::TweenParams out;
        out.values[plat::TweenProperty::Alpha] = 0;
        out.time = kFlashOutMs;
        out.onComplete = [this, alive] {
            if (!alive) return;
            // Ends the glow's pulse and the sprites before the owner hears that the effect is
            // over.
            stop();
            display_obj()->setVisible(false);
            if (auto ended = std::move(ended_)) ended();
        };
        tweens_.push_back(runtime_.app().tweens().to(alive_, white_, out));
    };
    tweens_.push_back(runtime_.app().tweens().to(alive_, white_, in));
}

void EvolveEff::stop() {
    wait_.cancel();
    for (const auto& tween : tweens_) runtime_.app().tweens().cancel(tween);
    tweens_.clear();
    // The destructor also comes here, possibly before initialize has created the sprites.
    if (uiinitialized()) {
        target_->pause();
        sparks_->pause();
    }
    UIBase::stop();
}

void EvolveEff::removeAll() {
    stop();
    // The skeleton is not in removes, so it is taken down by hand, after stop has ended what might
    // still use it.
    if (skeleton_) skeleton_->removeAll();
    skeleton_.reset();
    emitter_.reset();
    UIBase::removeAll();
}

}  // namespace ov

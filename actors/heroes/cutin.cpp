/*
 * Builds one hero's cut-in from a table of frame names and plays it as a fixed timeline of timers,
 * tweens and a per-frame streak mover. initialize must come before run, because run only resets
 * and animates sprites that already exist. Both the end timer and an outside caller finish a run
 * through stop, which hides the group and hands control to the stored continuation. removeAll
 * instead drops that continuation without calling it.
 */
#include "actors/heroes/cutin.h"

#include "core/services/sfx.h"
#include "core/ui/uibase.h"
#include "platform/app/error.h"

namespace ov {

namespace {

// Rows are filled by position in the member order of CutInArt, and all the names share one type,
// so two swapped names still compile. In each row the long streak uses the same frame as front
// streak 1.
constexpr CutInArt kArt[] = {
    {20001, "images/ui/ingame/cutin_zuzur.png", "imageAtlases.cutin_zuzur", "bg_rejet", "bg_rejet_cutin",
     "bg_archer_bottom_eff1", "bg_archer_bottom_eff2", "bg_front_effline1", "bg_front_effline2", "bg_front_effline3",
     "bg_front_effline1", "bg_shadow"},
    {20002, "images/character/elfarchercutin.png", "imageAtlases.elfarchercutin", "bg_archer", "bg_archer_cutin",
     "bg_archer_bottom_eff1", "bg_archer_bottom_eff2", "bg_archer_front_effline1", "bg_archer_front_effline2",
     "bg_archer_front_effline3", "bg_archer_front_effline1", "bg_shadow"},
    {20003, "images/character/berserkercutin.png", "imageAtlases.berserkercutin", "bg_buserker", "bg_cutin",
     "bg_bottom_eff1", "bg_bottom_eff2", "bg_front_effline1", "bg_front_effline2", "bg_front_effline3",
     "bg_front_effline1", "bg_shadow"},
    {20004, "images/ui/ingame/cutin_coil.png", "imageAtlases.cutin_coil", "bg_koil", "bg_cutin", "bg_bottom_eff1",
     "bg_bottom_eff2", "bg_front_effline1", "bg_front_effline2", "bg_front_effline3", "bg_front_effline1", "bg_shadow"},
};

constexpr double kStreakStep = 80;
constexpr double kScreenWidth = 960;
constexpr double kScreenHeight = 640;
// Compared for equality in moveStreaks, so it must stay the same number as the -9 given to the
// steep streaks in initialize.
constexpr double kSteepRotation = -9;

struct Placement {
    double x, y, rotation;
};

}  // namespace

// The result points into the static table, so it stays valid and nobody has to free it.
const CutInArt* cutInArtFor(int charNo) {
    for (const CutInArt& art : kArt) {
        if (art.charNo == charNo) return &art;
    }
    return nullptr;
}

// The frame listener captures this, so it has to be gone before the object is.
cutin::~cutin() { stopMover(); }

std::shared_ptr<plat::Sprite> cutin::piece(const std::string& frame, double scale, double x, double y, double rotation,
                                           bool streakBlend) {
    auto sprite = wholeSheetSprite(sheet(), frame);
    sprite->setScale(scale, scale);
    sprite->setPosition(x, y);
    sprite->setRotation(rotation);
    if (streakBlend) sprite->setBlendMode(plat::BlendMode::Screen);
    display_obj()->insert(sprite);
    return sprite;
}

void cutin::initialize(layerSetter* layers, int charNo) {
    const CutInArt* art = cutInArtFor(charNo);
    // Checked before anything is built, so an unknown hero number leaves no half-made group
    // behind.
    plat::check(art != nullptr, "no cut-in art for hero " + std::to_string(charNo));
    playscenebase::initialize(art->sheet, art->descriptor);
    moving_.clear();
    others_.clear();

    // Only the background and the portrait go into the masked group and are clipped by it; the
    // streaks and the shadow are inserted beside it and can cross the whole screen.
    masked_ = std::make_shared<plat::Group>();
    masked_->setMask(plat::Mask{context().resourceDirectory() + "/" + kMaskImage, kScreenWidth / 2, kScreenHeight / 2,
                                kMaskScale, kMaskScale, 0});
    display_obj()->insert(masked_);
    background_ = wholeSheetSprite(sheet(), art->background);
    background_->setScale(2, 2);
    background_->setPosition(480, 324);
    masked_->insert(background_);
    portrait_ = wholeSheetSprite(sheet(), art->portrait);
    portrait_->setPosition(420, 339);
    masked_->insert(portrait_);

    moving_.push_back(piece(art->bottomStreak2, 2, 1302, 202, -9, true));
    moving_.push_back(piece(art->bottomStreak1, 2, 1265, 246, -9, true));
    shadow_ = piece(art->shadow, 2, 114, 350, 0, false);
    others_.push_back(shadow_);
    for (Placement p : {Placement{297, 454, -9}, {1035, 340, -9}, {764, 24, -5}, {-133, 107, -5}}) {
        moving_.push_back(piece(art->frontStreak1, 2, p.x, p.y, p.rotation, true));
    }
    for (Placement p : {Placement{-305, 619, -9}, {1222, 367, -9}, {223, 141, -5}}) {
        moving_.push_back(piece(art->frontStreak2, 2, p.x, p.y, p.rotation, true));
    }
    for (Placement p : {Placement{228, 95, -5}, {905, 37, -5}, {295, 478, -9}, {1024, 364, -9}}) {
        moving_.push_back(piece(art->frontStreak3, 2, p.x, p.y, p.rotation, true));
    }
    others_.push_back(piece(art->longStreak, 2, 528, 443, -9, true));
    // Streak 3 stands above the front glow but moves as the third streak.
    moving_.insert(moving_.begin() + 2, piece(art->longStreak, 2, 480, 205, -9, true));
    others_.push_back(piece(art->bottomStreak2, 1, 1385, 132, -9, false));

    // Moving streaks wait hidden until runEffects(true), 300 ms into the run.
    for (auto& streak : moving_) streak->setVisible(false);
    display_obj()->setVisible(false);
    if (layers) layers->setObj(display_obj(), "ui_bottom");
}

void cutin::later(const std::string& name, double ms, std::function<void()> fn) {
    timers[name] =
        runtime_.app().performWithDelay(scope(), ms, [fn = std::move(fn)](const plat::TimerEvent&) { fn(); });
}

void cutin::tween(const std::shared_ptr<plat::DisplayObject>& target, plat::TweenParams params) {
    // The handle is kept so that removeAll can cancel a tween still under way.
    tweens_.push_back(runtime_.app().tweens().to(scope(), target, std::move(params)));
}

void cutin::run(std::function<void()> next) {
    nextFunc_ = std::move(next);
    display_obj()->setVisible(true);
    // A finished run leaves the background faded to alpha 0 and the portrait at (1600, 50), so
    // both are put back here. The streaks are not: they go on from where the last run left them.
    background_->setAlpha(1);
    background_->setYScale(2);
    shadow_->setYScale(2);
    portrait_->setVisible(false);
    portrait_->setPosition(420, 339);
    loop_ = true;
    context().sfx().play("maxhyperstart.wav");
    for (const auto& opening : {std::static_pointer_cast<plat::DisplayObject>(background_),
                                std::static_pointer_cast<plat::DisplayObject>(shadow_)}) {
        plat::TweenParams open;
        // This is a from tween: it starts almost flat and ends at the scale the sprite has now,
        // which is why YScale is set to 2 beforehand.
        open.values = {{plat::TweenProperty::YScale, 0.000001}};
        open.time = 300;
        tweens_.push_back(runtime_.app().tweens().from(scope(), opening, open));
    }
    // The portrait enters as the 300 ms opening ends, arrives at 400 ms and stands still until 800
    // ms.
    later("portraitIn", 300, [this] {
        portrait_->setVisible(true);
        portrait_->setPosition(-200, 450);
        plat::TweenParams slide;
        slide.values = {{plat::TweenProperty::X, 420}, {plat::TweenProperty::Y, 339}};
        slide.time = 100;
        tween(portrait_, slide);
        runEffects(true);
    });
    later("portraitOut", 800, [this] {
        plat::TweenParams fly;
        fly.values = {{plat::TweenProperty::X, 1600}, {plat::TweenProperty::Y, 50}};
        fly.time = 200;
        tween(portrait_, fly);
        plat::TweenParams fade;
        fade.values = {{plat::TweenProperty::Alpha, 0}};
        fade.time = 200;
        tween(background_, fade);
        // From here on streaks that leave on the right stay out, so the screen empties during the
        // last 200 ms.
        loop_ = false;
    });
    // The fly-out and the fade start at 800 ms and take 200 ms, ending together with kLengthMs;
    // changing one of these times means changing the others.
    later("end", kLengthMs, [this] { stop(); });
}

void cutin::runEffects(bool on) {
    for (auto* list : {&moving_, &others_}) {
        for (auto& sprite : *list) sprite->setVisible(on);
    }
    if (!on) {
        // A mover_ of 0 means no listener. Testing it keeps a repeated runEffects(true) from
        // adding a second one, which would double the streaks' speed.
        stopMover();
    } else if (mover_ == 0) {
        mover_ = runtime_.app().addEnterFrame(scope(), [this](const plat::FrameEvent&) { moveStreaks(); });
    }
}

void cutin::moveStreaks() {
    for (auto& streak : moving_) {
        const double rotation = streak->rotation();
        // The step follows the streak's tilt: at rotation -9 it moves 80 right and 14.4 up per
        // frame, at -5 it moves 80 right and 8 up.
        streak->translate(kStreakStep, kStreakStep * rotation / 50);
        const double halfWidth = streak->contentWidth() * streak->xScale() / 2;
        // A streak restarts only once its whole width is past the right edge. With a scaled width
        // of 800 it goes on to x 1360 and comes back at -400, just outside the left edge.
        if (streak->x() > kScreenWidth + halfWidth && loop_) {
            // Steep streaks climb from the bottom of the screen; the flatter ones get a random
            // height between 200 and 300.
            const double y = rotation == kSteepRotation ? kScreenHeight : runtime_.random().range(200, 300);
            streak->setPosition(-halfWidth, y);
        }
    }
}

void cutin::stopMover() {
    // Resetting the id to 0 makes further calls harmless, as runEffects, removeAll and the
    // destructor may each call this.
    if (mover_ != 0) runtime_.app().removeEnterFrame(mover_);
    mover_ = 0;
}

void cutin::stop() {
    if (!display_obj()) return;
    display_obj()->setVisible(false);
    runEffects(false);
    // Taken out first: the continuation runs once per run, however the run ends.
    auto next = std::move(nextFunc_);
    // Cleared before the call, so a continuation that starts another run keeps the new one it
    // stores.
    nextFunc_ = nullptr;
    if (next) next();
}

void cutin::removeAll() {
    stopMover();
    for (auto& handle : tweens_) runtime_.app().tweens().cancel(handle);
    tweens_.clear();
    nextFunc_ = nullptr;
    playscenebase::removeAll();
}

}  // namespace ov

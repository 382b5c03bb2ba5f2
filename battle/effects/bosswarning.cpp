/*
 * Plays a timed full-width announcement built from one sprite sheet. initialize assembles the
 * hidden pieces, and run starts the clocks and queues four steps: caption at 300 ms, lines at
 * 1500, exit at 2500 and stop at kRunMs. Each step starts tweens on pieces built earlier, and stop
 * hands control back through the held callback. The queued steps use a plain this pointer, so they
 * are cancelled before the pieces or the object go away.
 */
#include "battle/effects/bosswarning.h"

#include "core/ui/uibase.h"

namespace ov {

namespace {

constexpr double kSlide = 500;
constexpr double kBandY = 307;

}  // namespace

bossWarning::~bossWarning() { steps_.cancelAll(); }

std::shared_ptr<plat::Sprite> bossWarning::piece(const std::string& frame, double x, double y, plat::Group& into) {
    auto sprite = wholeSheetSprite(sheet_, frame);
    sprite->setPosition(x, y);
    into.insert(sprite);
    return sprite;
}

// Builds a fresh set of pieces on each call but keeps the sheet once loaded. Steps of an earlier
// run are cancelled and its callback is dropped uncalled. Without layers the group is built but
// attached to none.
void bossWarning::initialize(layerSetter* layers) {
    steps_.cancelAll();
    afterFunc_ = nullptr;
    if (!sheet_) sheet_ = loadSheet(context_, "imageAtlases.ui", "images/objects/ui.png");
    display_obj_ = std::make_shared<plat::Group>();
    backGroup_ = std::make_shared<plat::Group>();
    display_obj_->insert(backGroup_);
    backGroup_->setAlpha(0);
    piece("bg_background", 240, kBandY, *backGroup_);
    // The same picture flipped, so the two halves mirror each other about x 480.
    piece("bg_background", 720, kBandY, *backGroup_)->setScale(-1, 1);
    auto pattern2 = piece("img_pattern_2", 480, kBandY, *backGroup_);
    auto pattern1 = piece("img_pattern_1", 480, kBandY, *backGroup_);
    auto centre = piece("img_clock_center", 480, kBandY, *backGroup_);
    auto left = piece("img_clock_left", 426, 234, *backGroup_);
    auto right = piece("img_clock_right", 520, 414, *backGroup_);
    // The order sets the turning direction, since turnClocks alternates by index; the two patterns
    // come first so that they turn against each other. The list must fill all kClocks places,
    // because turnClocks uses each one without a null check.
    clocks_ = {pattern1,
               pattern2,
               centre,
               left,
               right,
               piece("bg_clock", 6, 315, *backGroup_),
               piece("bg_clock", 148, 272, *backGroup_),
               piece("bg_clock", 931, 307, *backGroup_),
               piece("bg_clock", 787, 264, *backGroup_)};
    battleText_ = piece("bg_bossbattle", 480, 305, *display_obj_);
    battleText_->setVisible(false);
    topLine_ = piece("bg_bossbattle_2", topOrigin_.x, topOrigin_.y, *display_obj_);
    topLine_->setAlpha(0);
    bottomLine_ = piece("bg_bossbattle_2", bottomOrigin_.x, bottomOrigin_.y, *display_obj_);
    bottomLine_->setRotation(180);
    bottomLine_->setAlpha(0);
    if (layers) layers->setObj(display_obj_, "ui_bottom");
}

// Before initialize or after removeAll this returns at once, and the given callback is neither
// kept nor called.
void bossWarning::run(std::function<void()> afterFunc) {
    if (!display_obj_) return;
    afterFunc_ = std::move(afterFunc);
    turnClocks();
    auto step = [this](double ms, void (bossWarning::*fn)()) {
        steps_.add(app_.performWithDelay(scope_, ms, [this, fn](const plat::TimerEvent&) { (this->*fn)(); }));
    };
    step(300, &bossWarning::showCaption);
    step(1500, &bossWarning::slideLinesIn);
    step(2500, &bossWarning::goOut);
    step(kRunMs, &bossWarning::stop);
}

void bossWarning::turnClocks() {
    for (int i = 0; i < kClocks; ++i) {
        // Even indexes turn by +360 and odd ones by -360. A full turn ends where it began, so the
        // repeats join without a jump.
        const double direction = (i + 1) % 2 == 1 ? 1 : -1;
        clocks_[i]->setRotation(0);
        plat::TweenParams turn;
        turn.values[plat::TweenProperty::Rotation] = 360 * direction;
        turn.time = random_.range(3000, 5000);
        // Zero repeats the turn without end; stop and removeAll end it through the tag.
        turn.iterations = 0;
        turn.tag = kClockTag;
        app_.tweens().to(scope_, clocks_[i], turn);
    }
    backGroup_->setAlpha(0);
    plat::TweenParams in;
    in.values[plat::TweenProperty::Alpha] = 1;
    in.time = 300;
    app_.tweens().to(scope_, backGroup_, in);
}

// The caption shrinks from 6 to 0.9 in 800 ms and settles at 1 in another 400. Begun at 300 ms, it
// is at rest at 1500, just when the lines slide in.
void bossWarning::showCaption() {
    battleText_->setVisible(true);
    battleText_->setScale(6, 6);
    battleText_->setAlpha(0);
    plat::TweenParams shrink;
    shrink.values = {{plat::TweenProperty::XScale, 0.9}, {plat::TweenProperty::YScale, 0.9}};
    shrink.time = 800;
    shrink.easing = plat::Easing::InQuad;
    // Held weakly, so a caption removed in the meantime gets no second tween.
    std::weak_ptr<plat::Sprite> caption = battleText_;
    shrink.onComplete = [this, caption] {
        if (!caption.lock()) return;
        plat::TweenParams grow;
        grow.values = {{plat::TweenProperty::XScale, 1}, {plat::TweenProperty::YScale, 1}};
        grow.time = 400;
        app_.tweens().to(scope_, caption, grow);
    };
    app_.tweens().to(scope_, battleText_, shrink);
    plat::TweenParams appear;
    appear.values[plat::TweenProperty::Alpha] = 1;
    appear.time = 1000;
    appear.easing = plat::Easing::InQuad;
    app_.tweens().to(scope_, battleText_, appear);
}

void bossWarning::slideLinesIn() {
    topLine_->setAlpha(1);
    bottomLine_->setAlpha(1);
    // The from tweens end at the current position, so both lines go to their origins first; the
    // last goOut left them 500 to the side. The top line then travels from -83 to 417, the bottom
    // one from 1033 to 533.
    topLine_->setPosition(topOrigin_.x, topOrigin_.y);
    bottomLine_->setPosition(bottomOrigin_.x, bottomOrigin_.y);
    plat::TweenParams slide;
    slide.values[plat::TweenProperty::X] = topOrigin_.x - kSlide;
    slide.time = 300;
    app_.tweens().from(scope_, topLine_, slide);
    slide.values[plat::TweenProperty::X] = bottomOrigin_.x + kSlide;
    app_.tweens().from(scope_, bottomLine_, slide);
}

// The longest fade takes 1000 ms, so everything is out of sight by 3500 ms, well before stop runs
// the callback.
void bossWarning::goOut() {
    plat::TweenParams band;
    band.values[plat::TweenProperty::Alpha] = 0;
    band.time = 600;
    app_.tweens().to(scope_, backGroup_, band);
    battleText_->setScale(1, 1);
    plat::TweenParams caption;
    caption.values[plat::TweenProperty::Alpha] = 0;
    caption.time = 1000;
    app_.tweens().to(scope_, battleText_, caption);
    plat::TweenParams line;
    line.values = {{plat::TweenProperty::X, topOrigin_.x - kSlide}, {plat::TweenProperty::Alpha, 0}};
    line.time = 300;
    app_.tweens().to(scope_, topLine_, line);
    line.values = {{plat::TweenProperty::X, bottomOrigin_.x + kSlide}, {plat::TweenProperty::Alpha, 0}};
    app_.tweens().to(scope_, bottomLine_, line);
}

void bossWarning::stop() {
    app_.tweens().cancelTag(kClockTag);
    if (!afterFunc_) return;
    // The callback is taken out before it is called, so it may start a new run or call removeAll,
    // and a second stop finds nothing to call.
    auto after = std::move(afterFunc_);
    afterFunc_ = nullptr;
    after();
}

void bossWarning::removeAll() {
    // The steps must go first, since they use the pieces released below without checking them.
    steps_.cancelAll();
    afterFunc_ = nullptr;
    app_.tweens().cancelTag(kClockTag);
    if (display_obj_) display_obj_->removeSelf();
    display_obj_.reset();
    backGroup_.reset();
    battleText_.reset();
    topLine_.reset();
    bottomLine_.reset();
    clocks_ = {};
}

}  // namespace ov

/*
 * Throws one pooled drop out of a source image, lets it land and travel with the background, and
 * plays the pick-up effect before freeing it. initialize must come first, since drop uses the
 * image and layers it stores. From there control runs through drop, gotDown, gotByPc and dispose,
 * mostly by timers and mover callbacks that hold the drop weakly. inUse_ spans the time from a
 * successful throw to dispose, and pickedUp_ lets one throw pay out only once.
 */
#include "battle/drops/enemydrop.h"

#include <algorithm>
#include <limits>

#include "core/services/sfx.h"
#include "platform/app/error.h"
#include "platform/display/bitmap_text.h"
#include "platform/display/text.h"
#include "platform/json/json_int.h"
#include "platform/storage/regular_file.h"

namespace ov {

namespace {

struct GoldBand {
    double min;
    std::optional<double> max;  // none: no upper bound
    const char* fileName;
};

// The coin picture by amount; the first band holding the amount wins.
const GoldBand kGoldBands[] = {
    {1, 9, "icon_gold01"},     {10, 49, "icon_gold02"},   {50, 99, "icon_gold03"},
    {100, 499, "icon_gold04"}, {500, 999, "icon_gold05"}, {1000, std::nullopt, "icon_gold06"},
};

constexpr int kBoxGrades = 6;
constexpr double kHalfBody = 25;
constexpr int kCoinFrames = 5;

ImageSequenceOptions sequenceNamed(const std::string& name) {
    ImageSequenceOptions options;
    options.name = name;
    return options;
}

}  // namespace

enemydrop::enemydrop(DropServices& services) : playscenebase(services.context), services_(services) {}

enemydrop::~enemydrop() = default;

// Both ends of a band are included: 49 gives icon_gold02, 50 gives icon_gold03 and 1000 or more
// gives icon_gold06. Zero and negative amounts match no band and return nothing, which drop takes
// as nothing to show.
std::optional<std::string> enemydrop::goldFrame(double amount) {
    for (const auto& band : kGoldBands) {
        if (amount >= band.min && (!band.max || amount <= *band.max)) return std::string(band.fileName);
    }
    return std::nullopt;
}

// Grades outside 1 to 6 take the nearest picture, so 0 shows ibox01 and 9 shows ibox06. The single
// 0 in the name relies on the grade staying one digit.
std::string enemydrop::boxFrame(int grade) {
    const int shown = std::clamp(grade, 1, kBoxGrades);
    return "ibox0" + std::to_string(shown);
}

// The drop must already be held by a shared_ptr, because the owner link and the timers are made
// from weak_from_this. A missing coin frame stops the set-up here instead of failing at the first
// pick-up.
void enemydrop::initialize(layerSetter& layers) {
    layers_ = &layers;
    playscenebase::initialize();
    own_.cancelAll();
    const auto coin = getIndex("eff_coin01");
    plat::check(coin.has_value(), "eff_coin01 is not exist!");
    // This sequence covers the whole sheet from frame 1, so a sheet index from getIndex can be
    // used directly as a frame number in setFrame.
    plat::SpriteSequence all;
    all.name = "all";
    all.start = 1;
    all.count = sheet()->frameCount();
    plat::SpriteSequence getEffect;
    getEffect.name = "getEffect";
    getEffect.start = *coin;
    getEffect.count = kCoinFrames;
    getEffect.time = kGetEffectMs;
    // One pass only, so the effect comes to an end and the end callback set in gotByPc can hide
    // the picture.
    getEffect.loopCount = 1;
    ImageSheetOptions options;
    options.imageSheet = sheets().imageSheet;
    options.imageSheetLua = sheets().imageSheetLua;
    options.sequence = {all, getEffect};
    image_ = std::make_shared<imagesheetloader>(context());
    image_->load(options);
    removes.push_back(image_);
    // The contact dispatch finds the drop's role through this link. It is weak, so the image does
    // not keep its own drop alive.
    image_->getObj()->setOwner(weak_from_this());
    image_->setPosition(kParked, kParked);
    image_->hide();
    layers.setObj(image_->getObj(), "enemy_back");

    goldGroup_ = newGroup();
    goldGroup_->setVisible(false);
    layers.setObj(goldGroup_, "enemy_back");
    plusImg_ = newImage("text_takegold_plus");
    goldGroup_->insert(plusImg_);
    const std::string fnt = services_.artDirectory + "/" + kFontName + ".fnt";
    // The font registry is shared, so the first drop to get here registers the font and later ones
    // find it present.
    if (!plat::BitmapFonts::shared().has(kFontName) && plat::isRegularFile(fnt)) {
        plat::BitmapFonts::shared().registerFont(kFontName, fnt);
    }
    if (plat::BitmapFonts::shared().has(kFontName)) {
        goldText_ = std::make_shared<plat::BitmapText>(kFontName, "0");
    } else {
        // Without the packs' font (development runs) the system font shows the amount.
        plat::TextOptions text;
        text.text = "0";
        text.font = "NanumGothic";
        text.fontSize = 20;
        goldText_ = std::make_shared<plat::Text>(text);
    }
    // Anchored at its left edge, so the text grows to the right and gotByPc can place the gold
    // picture after its measured width.
    goldText_->setAnchor(0, 0.5);
    goldGroup_->insert(goldText_);
    goldImg_ = newImage("text_takegold_gold");
    goldGroup_->insert(goldImg_);

    BodyRecord body;
    body.shape = {-kHalfBody, -kHalfBody, kHalfBody, -kHalfBody, kHalfBody, kHalfBody, -kHalfBody, kHalfBody};
    // The body is made inactive as soon as it exists: a parked drop takes no part in contacts
    // until drop activates it.
    later(1, [body](enemydrop& self) {
        self.image_->body().setPhysics(self.services_.physics, body);
        self.image_->body().inActiveBody();
    });
}

// Runs fn after ms unless the drop has been destroyed, removeAll has released the image, or own_
// was cancelled meanwhile. Callbacks passed here may therefore use image_ without testing it.
// Timers go into own_ so that dispose can cancel this drop's timers alone.
void enemydrop::later(double ms, std::function<void(enemydrop&)> fn) {
    std::weak_ptr<enemydrop> weak = weak_from_this();
    own_.add(services_.app.performWithDelay(scope(), ms, [weak, fn = std::move(fn)](const plat::TimerEvent&) {
        if (auto self = weak.lock(); self && self->image_) fn(*self);
    }));
}

// The sequence is switched back to "all" before the frame is chosen, because a previous pick-up
// may have left the image on "getEffect", where the sheet index would not fit.
void enemydrop::setFrame(const std::string& frame) {
    const auto index = getIndex(frame);
    plat::check(index.has_value(), frame + " is not exist!");
    image_->setSequence(sequenceNamed("all"));
    image_->sprite()->setFrame(*index);
    frame_ = frame;
}

void enemydrop::setGoldText(const std::string& text) {
    // initialize picks one of two text classes, so the setter has to find out which one it holds.
    if (auto* bitmap = dynamic_cast<plat::BitmapText*>(goldText_.get())) {
        bitmap->setText(text);
    } else if (auto* plain = dynamic_cast<plat::Text*>(goldText_.get())) {
        plain->setText(text);
    }
}

double enemydrop::goldTextWidth() const { return goldText_->contentWidth(); }

// Adds the entry's gradeAdd to the bornGrade of the first equipment row with the same number: born
// 2 and add 1 give 3, shown as ibox03. An unknown item, or a field that is no number, counts as 0.
// The sum is returned unclamped; boxFrame limits it for the picture only.
int enemydrop::gradeOf(const plat::Json& entry) const {
    const plat::Json* given = plat::field(entry, "itemNo");
    const std::optional<double> number = given ? plat::readNumber(*given) : std::nullopt;
    const plat::Json* add = plat::field(entry, "gradeAdd");
    const double gradeAdd = add ? plat::numberOr(*add, 0) : 0;
    double born = 0;
    if (number && services_.equipRows.is_array()) {
        for (const auto& row : services_.equipRows) {
            const plat::Json* equipNo = plat::field(row, "equipNo");
            if (equipNo && plat::readNumber(*equipNo) == number) {
                const plat::Json* bornGrade = plat::field(row, "bornGrade");
                born = bornGrade ? plat::numberOr(*bornGrade, 0) : 0;
                break;
            }
        }
    }
    // A grade no int holds (a hostile gradeAdd) shows the last or the first box.
    const double total = born + gradeAdd;
    return plat::toInt(total).value_or(total > 0 ? std::numeric_limits<int>::max() : 0);
}

void enemydrop::drop(const SpineLoader& source, DropKind kind, const plat::Json& value) {
    state_ = DropState::dropping;
    pickedUp_ = false;
    // A pick-up leaves the sprite in Screen mode at alpha 0.8, so both are put back before the
    // image is used again.
    image_->sprite()->setBlendMode(plat::BlendMode::Normal);
    image_->setAlpha(1);
    itemNo_.clear();
    grade_ = 0;
    switch (kind) {
        case DropKind::gold: {
            const double gold = plat::numberOr(value, 0);
            const auto frame = goldFrame(gold);
            // Nothing to show for 0 (or an amount outside the bands): the drop goes straight back.
            if (!frame) {
                dispose();
                return;
            }
            setFrame(*frame);
            type_ = DropKind::gold;
            // The category changes with each throw, since the same pooled body can be gold once
            // and a box the next time.
            image_->body().setCollisionType("GOLD");
            amountValue_ = gold;
            if (gold > kGemSoundAbove) context().sfx().play("Gem_drop.wav");
            setGoldText(plat::numberToText(gold));
            break;
        }
        case DropKind::equipment: {
            const plat::Json* number = plat::field(value, "itemNo");
            itemNo_ = number ? plat::toText(*number) : std::string();
            grade_ = gradeOf(value);
            setFrame(boxFrame(grade_));
            type_ = DropKind::equipment;
            image_->body().setCollisionType("EQUIPMENT");
            break;
        }
        case DropKind::etc: {
            const plat::Json* number = plat::field(value, "itemNo");
            itemNo_ = number ? plat::toText(*number) : std::string();
            // Only the evolution stone has a picture of its own.
            setFrame("item_evolutionstone");
            type_ = DropKind::etc;
            image_->body().setCollisionType("ETCDROP");
            break;
        }
    }
    image_->show();
    inUse_ = true;
    // Each drop gets its own landing line, so several from one source do not settle in one row: a
    // draw of 20 lands 20 points above kGroundTop.
    const double groundLine = kGroundTop - services_.random.range(1, 60);
    setGround(groundLine);
    layers_->setObj(image_->getObj(), groundLine > kGroundTop ? "enemy_front" : "enemy_back");
    const double right = services_.random.range(3, 5);
    const double up = services_.random.range(3, 4);
    // The position is copied now because the throw starts a moment later, when the source may have
    // moved or gone.
    const plat::Point from = source.getPosition();
    later(1, [from, groundLine, right, up](enemydrop& self) {
        self.image_->body().activeBody();
        self.image_->setPosition(from.x, from.y - kRiseAboveSource);
        std::weak_ptr<enemydrop> weak = self.weak_from_this();
        self.image_->mover().addUpdater(
            groundLine,
            [weak] {
                if (auto d = weak.lock()) d->gotDown();
            },
            [weak] {
                if (auto d = weak.lock()) d->goneLeft();
            });
        // The vertical speed is negative because y grows downwards, so the drop first rises and
        // then falls to groundLine.
        self.image_->mover().setVelocity(XVelocity::of(right), -up);
    });
}

// The throw's sideways speed is replaced by the background's, so a landed drop stays in place on
// the scrolling ground.
void enemydrop::gotDown() {
    state_ = DropState::onGround;
    image_->mover().setVelocity(XVelocity::bgSpeed(), 0);
}

// Only landed drops need the new speed. One still in the air keeps its throw and takes the
// background's speed in gotDown.
void enemydrop::refreshSpeed() {
    if (state_ == DropState::onGround) image_->mover().setVelocity(XVelocity::bgSpeed(), 0);
}

void enemydrop::gotByPc() {
    // Touched again during its effect (a jump coming back down on it): nothing more to give.
    if (pickedUp_) return;
    pickedUp_ = true;
    later(1, [](enemydrop& self) { self.image_->mover().removeUpdater(); });
    image_->sprite()->setScale(1, 1);
    image_->sprite()->setBlendMode(plat::BlendMode::Screen);
    image_->setAlpha(0.8);
    image_->setSequence(sequenceNamed("getEffect"));
    image_->play();
    if (type_ == DropKind::gold) {
        context().sfx().play("coin.wav");
        const plat::Point at = image_->getPosition();
        plusImg_->setPosition(at.x, at.y - kRiseAboveSource);
        goldText_->setPosition(at.x + 10, at.y - kRiseAboveSource);
        // The text starts 10 right of the drop, and the picture's centre lies half its own width
        // beyond the text's end: a text 60 wide and a picture 40 wide put it at x + 90.
        goldImg_->setPosition(at.x + 10 + goldTextWidth() + goldImg_->contentWidth() / 2, at.y - kRiseAboveSource + 5);
        plat::TweenService& tweens = services_.app.tweens();
        // Tweens left from an earlier pick-up are cancelled before the group is reset, or they
        // would go on changing its position and alpha.
        tweens.cancel(pop_);
        tweens.cancel(rise_);
        // The first tween runs from its given values to the group's present ones, so the resting
        // place and full alpha must be set before it starts. The amount comes up from 20 below in
        // 200 ms, rests until 700 ms, then rises 20 and fades out by 900 ms.
        goldGroup_->setPosition(0, 0);
        goldGroup_->setAlpha(1);
        goldGroup_->setVisible(true);
        plat::TweenParams pop;
        pop.values = {{plat::TweenProperty::Y, 20}, {plat::TweenProperty::Alpha, 0}};
        pop.time = 200;
        pop.tag = kTweenTag;
        pop_ = tweens.from(scope(), goldGroup_, pop);
        plat::TweenParams rise;
        rise.values = {{plat::TweenProperty::Y, -20}, {plat::TweenProperty::Alpha, 0}};
        rise.time = 200;
        rise.delay = 700;
        rise.tag = kTweenTag;
        rise_ = tweens.to(scope(), goldGroup_, rise);
    }
    std::weak_ptr<enemydrop> weak = weak_from_this();
    // Only the picture goes when the effect ends. The drop stays in use until the timer below
    // disposes of it, which leaves the gold text time of its own.
    image_->setFuncOnEnd([weak] {
        auto self = weak.lock();
        if (!self || !self->image_) return;
        self->image_->setSequence(sequenceNamed("all"));
        self->image_->hide();
    });
    later(kFreeAfterPickupMs, [](enemydrop& self) { self.dispose(); });
}

// Frees the drop for another throw but keeps its objects; removeAll is what gives them up. After
// removeAll there is no image and the call does nothing.
void enemydrop::dispose() {
    if (!image_) return;
    // Only this drop's tweens and timers: other drops' texts run on.
    services_.app.tweens().cancel(pop_);
    services_.app.tweens().cancel(rise_);
    // This must come before the later call below, which would otherwise be cancelled with the
    // rest. It also stops a throw that has not started yet.
    own_.cancelAll();
    playscenebase::stop();
    image_->setFuncOnEnd(nullptr);
    image_->hide();
    goldGroup_->setVisible(false);
    inUse_ = false;
    later(1, [](enemydrop& self) {
        self.image_->setPosition(kParked, kParked);
        self.image_->body().inActiveBody();
    });
}

// Timers are cancelled first so none fires into a half-removed drop. Resetting image_ near the end
// also marks the drop as gone for later and dispose.
void enemydrop::removeAll() {
    own_.cancelAll();
    if (image_) image_->mover().removeUpdater();
    if (goldText_) goldText_->removeSelf();
    if (plusImg_) plusImg_->removeSelf();
    if (goldImg_) goldImg_->removeSelf();
    if (goldGroup_) goldGroup_->removeSelf();
    if (image_ && image_->getObj()) image_->getObj()->removeSelf();
    playscenebase::removeAll();
    image_.reset();
    goldGroup_.reset();
    goldText_.reset();
}

}  // namespace ov

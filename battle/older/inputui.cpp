/*
 * Draws the older input bar and turns touches into events on the hero's display group. The hero
 * answers through "mp", which swaps the usable and greyed skill pictures, and "hyperPoint", which
 * sets the hyper level and fill. Cool-downs and the hyper fill are both mask offsets moved by
 * tweens, and the end of a skill's tween is what makes the skill usable again. initialize builds
 * the sprites, and run must follow it to read the hero's costs and start listening. removeAll
 * undoes both.
 */
#include "battle/older/inputui.h"

#include <algorithm>
#include <cmath>

#include "core/ui/uibase.h"
#include "platform/runtime/runtime.h"

namespace ov {

namespace {

// The order is fixed by message(number), which reads entry number - 1; both languages must keep
// the same order.
const std::array<std::string, 3> kKorean = {"MP가 부족합니다!", "쿨타임이 남았습니다!", "아직 준비되지 않았습니다!"};
const std::array<std::string, 3> kEnglish = {"Lack of MP!", "Cooltime is left!", "It's not ready yet!"};

// The mask uncovers fill over base. Each row's base is the fill of the row before it, so a
// completed charge becomes the ground on which the next one rises.
struct HyperRow {
    const char *base, *fill, *number, *press;
};
// By level: the live button bar's hyper frames and the older press frames.
constexpr HyperRow kHyperRows[] = {
    {"hyper_disable", "btn_hyper_out", "bg_hypernumber_1", "btn_hyper_press"},
    {"btn_hyper_out", "btn_hyper2_out", "bg_hypernumber_2", "btn_hyper2_press"},
    {"btn_hyper2_out", "btn_hyper3_out", "bg_hypernumber_3", "btn_hyper3_press"},
    {"btn_hyper3_out", "btn_hyper3_out", "bg_hypernumber_4", "btn_hyper3_press"},
};

constexpr double kButtonOverhang = 31;

// Index 0 stands for a name the sheet does not have; the sprite then keeps its present frame.
void showFrame(const std::shared_ptr<plat::ImageSheet>& sheet, plat::Sprite& sprite, const std::string& frame) {
    if (int index = sheet->frameIndex(frame)) sprite.setFrame(index);
}

}  // namespace

inputui::inputui(GameContext& context, std::string artDirectory, const LanguageSource& net, OlderMessageLine& messages)
    : app_(context.app()),
      artDirectory_(std::move(artDirectory)),
      messages_(net.getLanguage() == 2 ? kEnglish : kKorean),
      messageLine_(messages),
      sheet_(loadSheet(context, kSheetInfo, kSheet)) {}

inputui::~inputui() { removeAll(); }

std::shared_ptr<plat::Sprite> inputui::image(const std::string& frame, double x, double y, double scale) {
    auto sprite = wholeSheetSprite(sheet_, frame);
    sprite->setPosition(x, y);
    sprite->setScale(scale, scale);
    group_->insert(sprite);
    return sprite;
}

std::shared_ptr<plat::Button> inputui::button(const std::string& normal, const std::string& over, const char* event) {
    plat::ButtonOptions options;
    options.sheet = sheet_;
    options.defaultFrame = normal;
    options.overFrame = over;
    options.onPress = [this, event](const plat::ButtonEvent&) { dispatch(event); };
    auto made = plat::Button::create(options);
    group_->insert(made);
    return made;
}

// The mask is made on first use and after that only moved, so a tween on MaskY and a direct call
// here work on the same mask.
void inputui::setMaskOffset(plat::Sprite& sprite, double offset) {
    if (!sprite.mask()) sprite.setMask(plat::Mask{artDirectory_ + "/" + maskFilename_});
    sprite.mask()->y = offset;
}

void inputui::tweenMask(const std::shared_ptr<plat::Sprite>& sprite, double offset, double time,
                        std::function<void()> done) {
    plat::TweenParams params;
    params.values[plat::TweenProperty::MaskY] = offset;
    params.time = time;
    params.tag = kTweenTag;
    params.onComplete = std::move(done);
    tweens_.push_back(app_.tweens().to(scope_, sprite, std::move(params)));
}

// The touch callbacks capture b by reference. That holds because the callers pass the members
// skill1Button_ and skill2Button_, which last as long as the bar itself.
void inputui::buildSkill(SkillButton& b, const std::string& name, double x, double y) {
    b.name = name;
    b.out = name + "_out";
    b.press = name + "_press";
    b.black = image("skill_black", x, y, 1.2);
    setMaskOffset(*b.black, kOverlayReady);
    b.image = image(b.out, x, y, 1.2);
    b.disable = image(name + "_disable", x, y, 1.2);
    b.image->addTouchListener([this, &b](const plat::TouchEvent& e) {
        if (e.phase == plat::TouchPhase::Began && !isPause_) skill(b.name, b);
        return true;
    });
    b.disable->addTouchListener([this](const plat::TouchEvent& e) {
        if (e.phase == plat::TouchPhase::Began) messageLine_.showSystemMessage(message(1));
        return true;
    });
}

void inputui::initialize(layerSetter* layers, OlderInputHero& hero) {
    // Must run before hero_ changes: it takes the listeners off the hero they were added to, which
    // is still the former one here.
    removeAll();
    hero_ = &hero;
    group_ = std::make_shared<plat::Group>();
    // Each corner button overhangs its two screen edges by 31 points.
    const double bottom = plat::Runtime::kContentHeight + kButtonOverhang;
    attackButton_ = button("attack_out", "attack_press", "attack");
    const plat::SheetFrame& attack = sheet_->frame(sheet_->frameIndex("attack_out"));
    // A button 200 wide gets its centre at the content width + 31 - 100, which is 69 points inside
    // the right edge; the jump button mirrors this with -31 + 100 = 69 from the left.
    attackButton_->setPosition(plat::Runtime::kContentWidth + kButtonOverhang - attack.width / 2.0,
                               bottom - attack.height / 2.0);
    jumpButton_ = button("jump_out", "jump_press", "jump");
    const plat::SheetFrame& jump = sheet_->frame(sheet_->frameIndex("jump_out"));
    jumpButton_->setPosition(-kButtonOverhang + jump.width / 2.0, bottom - jump.height / 2.0);
    buildSkill(skill1Button_, "skill1", 670, 550);
    buildSkill(skill2Button_, "skill2", 288, 550);
    hyperButton_.disable = image(kHyperRows[0].base, 480, 550, 1.2);
    hyperButton_.image = image(kHyperRows[0].fill, 480, 550, 1.2);
    // The fill starts at its full offset and is emptied by run. The full charge of 33 is likewise
    // a placeholder until run asks the hero.
    setMaskOffset(*hyperButton_.image, MAXMASK);
    hyperButton_.press = kHyperRows[0].press;
    hyperButton_.fullCharge = 33;
    hyperButton_.disable->addTouchListener([this](const plat::TouchEvent& e) {
        if (e.phase == plat::TouchPhase::Began && !isPause_) hyper();
        return true;
    });
    hyperNumber_ = image(kHyperRows[0].number, 487, 478);
    if (layers) layers->setObj(group_, "ui_bottom");
}

// Uses hero_ and the sprites unchecked, so initialize has to come first. Both skills show as
// usable until the first "mp" event compares the hero's MP with their costs.
void inputui::run() {
    for (SkillButton* b : {&skill1Button_, &skill2Button_}) {
        b->coolTime = hero_->getCoolTime(b->name);
        useMp_[b->name] = hero_->getUseMp(b->name);
        b->image->setVisible(true);
        b->disable->setVisible(false);
        setMaskOffset(*b->black, kOverlayReady);
    }
    // The whole maximum counts as one charge here.
    hyperButton_.fullCharge = hero_->getMaxHyperPoint();
    hyperButton_.disable->setVisible(true);
    setMaskOffset(*hyperButton_.image, MINMASK);
    auto& events = hero_->display_obj();
    mpListener_ = events.addEventListener("mp", [this](const plat::Json&) {
        updateSkillButton("skill1");
        updateSkillButton("skill2");
        return false;
    });
    hyperListener_ = events.addEventListener("hyperPoint", [this](const plat::Json& event) {
        updateHyperButton(plat::numberOr(event.value("amount", plat::Json()), 0));
        return false;
    });
}

// Takes off the "mp" listener alone; the hyper fill goes on following the hero until removeAll.
void inputui::stop() {
    if (hero_ && mpListener_) hero_->display_obj().removeEventListener("mp", mpListener_);
    mpListener_ = 0;
}

// Any name other than the second skill's gives the first skill.
inputui::SkillButton& inputui::skillButton(const std::string& name) {
    return name == skill2Button_.name ? skill2Button_ : skill1Button_;
}

void inputui::updateSkillButton(const std::string& name) {
    SkillButton& b = skillButton(name);
    // The comparison is strict, so MP equal to the cost is enough: 20 MP for a cost of 20 keeps
    // the skill usable.
    const bool lacking = hero_->getMp() < useMp_[name];
    b.image->setVisible(!lacking);
    b.disable->setVisible(lacking);
}

void inputui::dispatch(const std::string& name) {
    if (hero_) hero_->display_obj().dispatchEvent(name, plat::Json{{"name", name}});
}

// A hero who cannot attack ignores the press without a message, while a running cool-down is
// reported. An accepted press locks the skill, shows the press frame for 100 ms and slides the
// overlay from -40 to 60 over coolTime. The lock opens in that tween's completion, so cancelling
// the tween leaves the skill locked.
void inputui::skill(const std::string& name, SkillButton& b) {
    if (!hero_->isAttackable()) return;
    if (!b.isAvailable) {
        messageLine_.showSystemMessage(message(2));
        return;
    }
    b.isAvailable = false;
    showFrame(sheet_, *b.image, b.press);
    timers_[name + "Press"].cancel();
    timers_[name + "Press"] =
        app_.performWithDelay(scope_, 100, [this, &b](const plat::TimerEvent&) { showFrame(sheet_, *b.image, b.out); });
    setMaskOffset(*b.black, kOverlayJustUsed);
    tweenMask(b.black, kOverlayReady, b.coolTime, [&b] { b.isAvailable = true; });
    dispatch(name);
}

void inputui::hyper() {
    if (!hero_->isAttackable()) return;
    if (!hyperButton_.isAvailable) {
        messageLine_.showSystemMessage(message(3));
        return;
    }
    // Locked before the hero is called, because the hero may report its new points from inside
    // hyper(), and updateHyperButton then decides afresh whether a charge is left. Setting it
    // afterwards would overwrite that answer.
    hyperButton_.isAvailable = false;
    showFrame(sheet_, *hyperButton_.disable, kHyperRows[std::clamp(hyperButton_.level, 0, kMaxLevel)].press);
    hero_->hyper();
}

// The level indexes the table directly, so it must lie between 0 and kMaxLevel.
void inputui::applyHyperRow(int level) {
    const HyperRow& row = kHyperRows[level];
    showFrame(sheet_, *hyperButton_.disable, row.base);
    showFrame(sheet_, *hyperButton_.image, row.fill);
    showFrame(sheet_, *hyperNumber_, row.number);
    hyperButton_.press = row.press;
}

// Whole charges give the level, capped at 3, and the remainder gives the fill. With a full charge
// of 30 and 45 points the level is 1, the remainder 15, and the offset 47 + 15 * (-91) / 30 = 1.5,
// halfway between empty and full. A charge size of zero or less returns early, as both divisions
// need a positive one.
void inputui::updateHyperButton(double amount) {
    const double full = hyperButton_.fullCharge;
    if (full <= 0) return;
    const int level = std::min(kMaxLevel, static_cast<int>(std::floor(amount / full)));
    hyperButton_.isAvailable = level > 0;
    const double target = MINMASK + std::fmod(amount, full) * (MAXMASK - MINMASK) / full;
    hyperButton_.levelBefore = hyperButton_.level;
    hyperButton_.level = level;
    // At the same level the fill glides on from where it stands. A lost level jumps straight to
    // its offset, and a gained one starts again from empty, so the fill does not run backwards
    // after passing a full charge.
    if (level == hyperButton_.levelBefore) {
        tweenMask(hyperButton_.image, target, 200);
    } else if (level < hyperButton_.levelBefore) {
        setMaskOffset(*hyperButton_.image, target);
        applyHyperRow(level);
    } else {
        setMaskOffset(*hyperButton_.image, MINMASK);
        tweenMask(hyperButton_.image, target, 200);
        applyHyperRow(level);
    }
}

void inputui::setVisible(bool on) {
    if (group_) group_->setVisible(on);
}

// Attack and jump are switched off as widgets. The skill and hyper pictures are plain sprites, so
// their touch callbacks test isPause_ instead.
void inputui::pause() {
    isPause_ = true;
    for (auto& [name, timer] : timers_) timer.pause();
    app_.tweens().pauseTag(kTweenTag);
    if (attackButton_) attackButton_->setEnabled(false);
    if (jumpButton_) jumpButton_->setEnabled(false);
}

void inputui::resume() {
    isPause_ = false;
    for (auto& [name, timer] : timers_) timer.resume();
    app_.tweens().resumeTag(kTweenTag);
    if (attackButton_) attackButton_->setEnabled(true);
    if (jumpButton_) jumpButton_->setEnabled(true);
}

// Listeners go first, since their handlers draw on the sprites released below. The ids are set to
// zero, so a second call no longer touches the hero; the first one needs the hero still alive if
// run has added listeners.
void inputui::removeAll() {
    stop();
    if (hero_ && hyperListener_) hero_->display_obj().removeEventListener("hyperPoint", hyperListener_);
    hyperListener_ = 0;
    for (auto& [name, timer] : timers_) timer.cancel();
    timers_.clear();
    for (auto& t : tweens_) app_.tweens().cancel(t);
    tweens_.clear();
    if (group_) group_->removeSelf();
    group_.reset();
}

}  // namespace ov

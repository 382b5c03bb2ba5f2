/*
 * Turns touches and keys into calls on the manager or the hero, and shows hyper charge, mp and
 * cool-downs on the buttons. The order is initialize, which builds the hidden bar, setInit for the
 * hero's values, addListener for events and keys, and run, which reveals the bar after a delay.
 * Hero events land in mp_ or hyperPoint_ and redraw through refresh, while skillShoot animates a
 * cool-down cover. isPause_ blocks the inputs that setButtons does not reach: the hyper images,
 * the auto button and the keys.
 */
#include "battle/hud/playsceneinterface.h"

#include <cmath>

#include "actors/heroes/playercharacter.h"
#include "battle/scene/playscenemanager.h"
#include "core/console.h"
#include "core/services/sfx.h"
#include "platform/app/error.h"
#include "platform/runtime/runtime.h"

namespace ov {

namespace {

// Each row holds the base picture, the picture that fills over it and the number for one level.
// The filling picture of a row is the base of the next, so the button does not jump when a level
// is reached; row 3 has the same picture twice, so its fill cannot be seen.
constexpr const char* kHyperRowFrames[playsceneinterface::kMaxHyperLevel + 1][3] = {
    {"hyper_disable", "btn_hyper_out", "bg_hypernumber_1"},
    {"btn_hyper_out", "btn_hyper2_out", "bg_hypernumber_2"},
    {"btn_hyper2_out", "btn_hyper3_out", "bg_hypernumber_3"},
    {"btn_hyper3_out", "btn_hyper3_out", "bg_hypernumber_4"},
};

struct SkillPlace {
    double x, y;
};
constexpr SkillPlace kSkillPlaces[3] = {{832, 434}, {740, 490}, {747, 583}};

constexpr double kPushScale = 0.77;

}  // namespace

// initialize appends the skill number and _out or _press to the base, as in btn_skill_ber2_press.
// An unknown hero raises, so a new one needs a case here before its bar can be built.
std::string playsceneinterface::skillFrameBase(int charNo) {
    switch (charNo) {
        case 20001: return "btn_skill_rejet";
        case 20003: return "btn_skill_ber";
        // The coil shares the archer's buttons.
        case 20002:
        case 20004: return "btn_skill_archer";
        default: plat::raise("no skill buttons for hero " + std::to_string(charNo));
    }
}

playsceneinterface::playsceneinterface(GameContext& context, plat::Runtime& runtime)
    : UIBase(context, SheetFields{"images/ui/ingame/ingame.png", "imageAtlases.ingame", false}),
      runtime_(runtime) {}

// The app holds the key listener, so it has to be removed by its handle; 0 means none is
// registered.
playsceneinterface::~playsceneinterface() {
    if (keyListener_) runtime_.app().removeKeyListener(keyListener_);
}

int playsceneinterface::frame(const std::string& name) const {
    const int index = sheet()->frameIndex(name);
    plat::check(index != 0, name + " is not exits!");
    return index;
}

plat::Mask playsceneinterface::mask(double offset) const {
    return plat::Mask{context().resourceDirectory() + "/" + kMaskImage, 0, offset};
}

void playsceneinterface::initialize(playsceneManager& manager) {
    UIBase::initialize();
    manager_ = &manager;
    // The manager must already have its hero, and both must outlive the bar's use of them, since
    // it keeps plain pointers.
    pc_ = manager.parts().pc();
    plat::check(pc_ != nullptr, "the button bar needs the manager's hero");
    auto& bar = *UIBase::display_obj();

    attackButton_ = newButton({"attack_out", "attack_press", {}, alive_.guard([this](const plat::ButtonEvent& e) {
                                   if (e.phase == plat::TouchPhase::Began) manager_->onAttack();
                                   // A cancelled touch counts as a release; otherwise no offAttack
                                   // would follow the onAttack.
                                   if (e.phase == plat::TouchPhase::Ended || e.phase == plat::TouchPhase::Cancelled) {
                                       manager_->offAttack();
                                   }
                               })});
    attackButton_->setPosition(890, 526);
    attackButton_->setScale(kPushScale, kPushScale);
    jumpButton_ = newButton({"jump_out", "jump_press", {}, alive_.guard([this](const plat::ButtonEvent& e) {
                                 if (e.phase == plat::TouchPhase::Began) manager_->onJump();
                             })});
    jumpButton_->setPosition(65, 531);
    jumpButton_->setScale(kPushScale, kPushScale);

    const std::string base = skillFrameBase(pc_->charNo());
    for (int n = 1; n <= 3; ++n) {
        const std::string name = base + std::to_string(n);
        auto button =
            newButton({name + "_out", name + "_press", {}, alive_.guard([this, n](const plat::ButtonEvent& e) {
                           if (e.phase == plat::TouchPhase::Began) manager_->onSkill(n);
                       })});
        button->setPosition(kSkillPlaces[n - 1].x, kSkillPlaces[n - 1].y);
        button->props()["tag"] = n;
        // A black, half transparent copy of the button lies over it as the cool-down cover. Its
        // mask starts at the offset where a cool-down ends.
        auto black = newImage(name + "_out");
        black->setPosition(kSkillPlaces[n - 1].x, kSkillPlaces[n - 1].y);
        black->setFillColor({0, 0, 0, 1});
        black->setAlpha(0.5);
        black->setMask(mask(kSkillMinMask));
        // The overlay only shows: touches reach the button below.
        black->setHitTestable(false);
        skillButtons_[n - 1] = button;
        black_[n - 1] = black;
    }

    autoButton_ = newImage("btn_auto_out");
    autoButton_->setPosition(480, 565);
    autoButton_->addTapListener([watcher = alive_.watch(), this](const plat::TapEvent&) {
        if (watcher) setAuto();
        return true;
    });
    autoOver_ = newImage("btn_auto_press");
    autoOver_->setPosition(480, 565);
    autoOver_->setBlendMode(plat::BlendMode::Screen);
    autoOver_->setVisible(false);
    // The lit picture covers autoButton_ exactly, so it must let touches through or the tap would
    // miss the button.
    autoOver_->setHitTestable(false);

    // Looked up once here, so a missing frame fails at setup and refreshHyperButton can switch
    // frames by number.
    for (int level = 0; level <= kMaxHyperLevel; ++level) {
        for (int k = 0; k < 3; ++k) hyperRows_[level][k] = frame(kHyperRowFrames[level][k]);
    }
    hyperDisabled_ = newImage(kHyperRowFrames[0][0]);
    hyperButton_ = newImage(kHyperRowFrames[0][1]);
    hyperNumber_ = newImage(kHyperRowFrames[0][2]);
    hyperDisabled_->setPosition(222, 553);
    hyperButton_->setPosition(222, 553);
    hyperButton_->setMask(mask(kHyperMinMask));
    hyperNumber_->setPosition(222, 478);
    // Both are plain images, out of reach of setButtons, so their listener tests isPause_ itself.
    for (auto* part : {hyperDisabled_.get(), hyperButton_.get()}) {
        part->addTouchListener([watcher = alive_.watch(), this](const plat::TouchEvent& e) {
            if (!watcher || e.phase != plat::TouchPhase::Began || isPause_) return false;
            onHyper();
            return true;
        });
    }

    hyperLevel_ = 0;
    toggle_ = false;
    bar.setVisible(false);
}

void playsceneinterface::setInit() {
    isPause_ = false;
    hyperPoint_ = 0;
    mp_ = pc_->mp();
    hyperFullCharge_ = pc_->hudFeed().hyperFullCharge();
    hyperButton_->mask()->y = kHyperMinMask;
    for (int n = 1; n <= 3; ++n) {
        // A skill without an entry costs 0 and gets a cool-down of 0.
        auto use = pc_->design().useMp.find(n);
        auto cool = pc_->design().coolTime.find(n);
        useMps_[n - 1] = use == pc_->design().useMp.end() ? 0 : use->second;
        coolTimes_[n - 1] = cool == pc_->design().coolTime.end() ? 0 : cool->second;
    }
}

void playsceneinterface::addListener() {
    listening_ = true;
    if (!heroListenersAdded_) {
        // The hero keeps its listeners for its life; removeListener silences them.
        heroListenersAdded_ = true;
        // Serves both names: whatever is not mp is taken as hyperPoint, so a further event name
        // would need a branch of its own.
        auto onAmount = [watcher = alive_.watch(), this](const PlayerCharacter::HudEvent& event) {
            if (!watcher || !listening_) return;
            (event.name == "mp" ? mp_ : hyperPoint_) = event.amount;
            refresh();
        };
        pc_->hudFeed().addListener("hyperPoint", onAmount);
        pc_->hudFeed().addListener("mp", onAmount);
    }
    // Unlike the hero's listeners, this one is really removed by removeListener, so it is added
    // again when the handle is 0.
    if (!keyListener_) {
        keyListener_ = runtime_.app().addKeyListener(
            [watcher = alive_.watch(), this](const plat::KeyEvent& e) { return watcher ? onKey(e) : false; });
    }
}

void playsceneinterface::removeListener() {
    listening_ = false;
    if (keyListener_) runtime_.app().removeKeyListener(keyListener_);
    keyListener_ = 0;
}

void playsceneinterface::run() {
    timers["showTimer"].cancel();
    timers["showTimer"] = runtime_.app().performWithDelay(
        alive_, kShowDelayMs, [this](const plat::TimerEvent&) { UIBase::display_obj()->setVisible(true); });
    // The choice carries over in the shared state. toggle_ is false after initialize, so this one
    // flip turns the auto mode on.
    if (context().state().autoCombat) setAuto();
}

void playsceneinterface::setAuto() {
    if (isPause_) return;
    toggle_ = !toggle_;
    autoOver_->setVisible(toggle_);
    manager_->autoAttack().setAuto(toggle_);
    context().state().autoCombat = toggle_;
}

void playsceneinterface::hide() { UIBase::display_obj()->setVisible(false); }

plat::DisplayObject* playsceneinterface::control(const std::string& name) const {
    if (name == "hyperButton") return hyperButton_.get();
    if (name == "attackButton") return attackButton_.get();
    if (name == "jumpButton") return jumpButton_.get();
    if (name == "skill1Button") return skillButtons_[0].get();
    if (name == "skill2Button") return skillButtons_[1].get();
    if (name == "skill3Button") return skillButtons_[2].get();
    if (name == "autoButton") return autoButton_.get();
    return nullptr;
}

void playsceneinterface::buttonOnOff(const std::string& name, bool on) {
    plat::DisplayObject* target = control(name);
    if (!target) {
        consolePrint("no button named " + name);
        return;
    }
    target->setVisible(on);
    // control returns just one of the three hyper pictures, so the other two follow here.
    if (name == "hyperButton") {
        hyperDisabled_->setVisible(on);
        hyperNumber_->setVisible(on);
    }
}

// Covers the button at once and lets the cover slide off over the skill's cool-down. It is display
// only: a press in that time still reaches onSkill.
void playsceneinterface::skillShoot(int skillNumber) {
    if (skillNumber < 1 || skillNumber > 3) return;
    plat::Sprite& black = *black_[skillNumber - 1];
    black.mask()->y = kSkillMaxMask;
    plat::TweenParams clear;
    clear.values[plat::TweenProperty::MaskY] = kSkillMinMask;
    clear.time = coolTimes_[skillNumber - 1];
    clear.tag = kTweenTag;
    runtime_.app().tweens().to(scope(), black_[skillNumber - 1], std::move(clear));
}

void playsceneinterface::refresh() {
    refreshHyperButton();
    refreshSkillButtons();
}

// With a full charge of 100 and 250 points the level is 2 and the fraction 0.5, so row 2 is shown
// with the mask halfway between its two offsets. A full charge of 0 or less counts as 1 to avoid
// dividing by zero, and points beyond kMaxHyperLevel charges do not raise the level.
void playsceneinterface::refreshHyperButton() {
    const double full = hyperFullCharge_ > 0 ? hyperFullCharge_ : 1;
    const int level = std::min(kMaxHyperLevel, static_cast<int>(std::floor(hyperPoint_ / full)));
    // Sounds only on a rise, and once even if two levels come together; a drop in level is silent.
    if (level > hyperLevel_) {
        context().sfx().play("hyper_charge.wav");
        ++chargeSounds_;
    }
    hyperLevel_ = std::max(level, 0);
    const double fraction = std::fmod(hyperPoint_, full) / full;
    hyperButton_->mask()->y = kHyperMinMask + (kHyperMaxMask - kHyperMinMask) * fraction;
    const auto& row = hyperRows_[hyperLevel_];
    hyperDisabled_->setFrame(row[0]);
    hyperButton_->setFrame(row[1]);
    hyperNumber_->setFrame(row[2]);
}

// Having exactly the cost is enough: 30 mp for a cost of 30 stays bright, 29 dims. Dimming does
// not disable the button.
void playsceneinterface::refreshSkillButtons() {
    for (int k = 0; k < 3; ++k) skillButtons_[k]->setAlpha(mp_ < useMps_[k] ? 0.5 : 1);
}

void playsceneinterface::setButtons(bool enabled) {
    for (auto* button : {attackButton_.get(), jumpButton_.get(), skillButtons_[0].get(), skillButtons_[1].get(),
                         skillButtons_[2].get()}) {
        button->setEnabled(enabled);
    }
}

void playsceneinterface::onHyper() { manager_->onHyper(); }

bool playsceneinterface::onKey(const plat::KeyEvent& event) {
    // The touch controls are disabled while paused, and so are the keys.
    if (event.phase != plat::KeyPhase::Down || isPause_) return false;
    const std::string& key = event.keyName;
    if (key == "z") {
        manager_->onJump();
    } else if (key == "c") {
        // Key releases are dropped above, so an onAttack from here would have no matching
        // offAttack; the hero is told to attack directly.
        pc_->attack();
    } else if (key == "x") {
        manager_->onHyper();
    } else if (key == "a") {
        manager_->onSkill(3);
    } else if (key == "s") {
        manager_->onSkill(2);
    } else if (key == "d") {
        manager_->onSkill(1);
    }
    return false;
}

// Freezes the cool-down covers where they stand, so that resume lets them run on from there.
void playsceneinterface::pause() {
    isPause_ = true;
    runtime_.app().tweens().pauseTag(kTweenTag);
    setButtons(false);
}

void playsceneinterface::resume() {
    isPause_ = false;
    runtime_.app().tweens().resumeTag(kTweenTag);
    setButtons(true);
}

double playsceneinterface::hyperFillOffset() const { return hyperButton_->mask()->y; }
double playsceneinterface::skillOverlayOffset(int n) const { return black_[n - 1]->mask()->y; }

// Events and keys go silent first and the tweens end next, so neither moves a mask once the
// display objects are removed.
void playsceneinterface::removeAll() {
    removeListener();
    runtime_.app().tweens().cancelTag(kTweenTag);
    UIBase::stop();
    UIBase::removeAll();
}

}  // namespace ov

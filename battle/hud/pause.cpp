/*
 * Runs the pause toggle and the ways out behind it. A tap goes through tapToggle to onPauseButton,
 * which shows or hides the overlay and pauses or resumes the listed objects. From the overlay,
 * continue closes it through off, while giving up goes to quit directly or asks through the global
 * popup first. toggle_ must match what the overlay shows, because off works by flipping it.
 */
#include "battle/hud/pause.h"

#include "core/ui/loadingscene.h"
#include "core/ui/popup.h"
#include "platform/app/error.h"
#include "platform/runtime/runtime.h"

namespace ov {

namespace {

struct Texts {
    const char* korean;
    const char* english;
};

constexpr Texts kSkipSubject = {"스킵하시겠습니까?", "Skip"};
constexpr Texts kSkipMain = {"가능하면 당신의 운명을\n확인해보시길 권합니다.\n",
                             "We recommend that you check\nyour fate if possible.\n"};
constexpr Texts kGiveUpSubject = {"플레이를 중단합니다", "Give up"};
constexpr Texts kGiveUpMain = {"현재까지 획득한\n골드, 아이템, 경험치가 모두 사라집니다.\n\n정말로 중단하시겠습니까?",
                               "You won’t receive\nGold, Equipment, EXP, etc.\nif you give up the battle.\nGive up?"};

}  // namespace

Pause::Pause(GameContext& context, HudGateway& gateway) : playscenebase(context), gateway_(gateway) {}

void Pause::initialize(std::optional<std::string> imageSheet, std::optional<std::string> imageSheetLua) {
    playscenebase::initialize(std::move(imageSheet), std::move(imageSheetLua));
    language_ = gateway_.language();
    toggle_ = false;
    quitting_ = false;
    pauseButton_ = newImage("pause_out");
    pauseButton_->setScale(1.5, 1.5);
    pauseButton_->setPosition(924, 34);
    pauseButton_->addTapListener([watcher = alive_.watch(), this](const plat::TapEvent&) {
        if (watcher) tapToggle();
        return true;
    });

    scene2_ = newGroup();
    scene2_->insert(blackBackdrop(plat::Runtime::kContentWidth));
    continueButton_ = newButton("btn_continue_out", "btn_continue_press", alive_.guard([this] { continuePlay(); }));
    continueButton_->setPosition(480, 234);
    scene2_->insert(continueButton_);
    giveUpButton_ = newButton("btn_stopplay_out", "btn_stopplay_press", alive_.guard([this] { giveUp(); }));
    giveUpButton_->setPosition(480, 407);
    scene2_->insert(giveUpButton_);
    scene2_->setVisible(false);
}

// The mode stays on for the object's life, since initialize does not clear it.
void Pause::setTutorialMode(std::function<void()> skipFunc) {
    tutorialMode_ = true;
    skipFunc_ = std::move(skipFunc);
}

bool Pause::isShown() const { return display_obj() && display_obj()->isVisible(); }

void Pause::tapToggle() {
    toggle_ = !toggle_;
    setImage(*pauseButton_, toggle_ ? "pause_press" : "pause_out");
    onPauseButton(toggle_);
}

void Pause::onPauseButton(bool open) {
    scene2_->setVisible(open);
    // Set here too, so that after a direct call with an explicit state the next tap flips from the
    // right one.
    toggle_ = open;
    // A copy: an entry may change the list while it pauses.
    const auto objects = pauseObjects_;
    for (Pausable* object : objects) open ? object->pause() : object->resume();
}

// Expects an open overlay: toggle_ flips from true to false, the button picture returns to
// pause_out and the objects resume.
void Pause::off() {
    scene2_->setVisible(false);
    tapToggle();
}

void Pause::giveUp() {
    if (context().runtime().scenes().currentName() != kBattleScene) {
        quit();
        return;
    }
    Popup* popup = context().state().popup.get();
    plat::check(popup != nullptr, "the pause overlay needs the global popup");
    const bool english = language_ == 2;
    PopupRequest request;
    // Answering no resumes the battle at once and does not return to the overlay.
    request.noFunc = alive_.guard([this] { off(); });
    if (tutorialMode_) {
        request.subjectText = english ? kSkipSubject.english : kSkipSubject.korean;
        request.mainText = english ? kSkipMain.english : kSkipMain.korean;
        // Yes in the tutorial hands over to skipFunc_ alone; quit is not called, so the run is not
        // cancelled and the player not reloaded here.
        request.yesFunc = alive_.guard([this] {
            if (skipFunc_) skipFunc_();
        });
    } else {
        request.subjectText = english ? kGiveUpSubject.english : kGiveUpSubject.korean;
        request.mainText = english ? kGiveUpMain.english : kGiveUpMain.korean;
        request.yesFunc = alive_.guard([this] { quit(); });
    }
    popup->showYesNoPopup(std::move(request));
}

// The result and loading scenes are replaced by the village, so a quit does not land on either. A
// name such as scene.mapselectscene.mapselectscene comes back unchanged.
std::string Pause::quitTarget(const std::string& previousScene) {
    if (previousScene.empty()) return kTitleScene;
    if (previousScene == kResultScene || previousScene == LoadingScene::kName) return kVillageScene;
    return previousScene;
}

void Pause::quit() {
    // A second tap while the player reloads must not leave twice.
    if (quitting_) return;
    quitting_ = true;
    off();
    gateway_.cancelConsecutiveBattle();
    plat::Runtime* runtime = &context().runtime();
    // Captures only the runtime, so the reply may arrive after this object is gone. The previous
    // scene is read at that moment, not at the tap.
    gateway_.getUser(context().app().lifetime(),
                     [runtime] { runtime->scenes().gotoScene(quitTarget(runtime->scenes().previousName())); });
}

}  // namespace ov

/*
 * Offers a pause button and an overlay with continue and quit. toggle() flips one paused flag,
 * calls the matching function of each registered object and shows or hides the overlay to match.
 * quit() is one-way: it sets a flag that blocks further toggling, ends any consecutive run, and
 * changes scene once the player reload answers.
 */
#include "screens/credit/pause_standin.h"

#include "core/globals.h"
#include "core/ui/loadingscene.h"
#include "online/gateway/module_network.h"
#include "platform/runtime/runtime.h"

namespace ov {

namespace {
constexpr const char* kTitleScene = "scene.titlescene.titlescene";
constexpr const char* kVillageScene = "scene.villagescene.villagescene";
constexpr const char* kResultScene = "scene.resultscene.resultscene";
}  // namespace

PauseStandIn::PauseStandIn(plat::Runtime& runtime, ModuleNetwork& network) : runtime_(runtime), network_(network) {}

void PauseStandIn::initialize(std::optional<std::string> imageSheet, std::optional<std::string> imageSheetLua) {
    playscenebase::initialize(std::move(imageSheet), std::move(imageSheetLua));
    toggle_ = newButton("btn_pause", "btn_pause_over", [this] { toggle(); });
    toggle_->setPosition(910, 50);
    overlay_ = newGroup();
    auto shade = std::make_shared<plat::Rect>(plat::Runtime::kContentWidth, plat::Runtime::kContentHeight);
    shade->setPosition(plat::Runtime::kContentWidth / 2, plat::Runtime::kContentHeight / 2);
    shade->setFillColor({0, 0, 0, 0.6});
    // Returning true consumes the touch, so the screen beneath does not react while the overlay is
    // up.
    shade->addTouchListener([](const plat::TouchEvent&) { return true; });
    overlay_->insert(shade);
    textButton("Continue", 280, [this] { continuePlay(); });
    quit_ = textButton("Quit", 380, [this] { quit(); });
    overlay_->setVisible(false);
}

std::shared_ptr<plat::DisplayObject> PauseStandIn::textButton(const char* label, double y,
                                                              std::function<void()> action) {
    auto face = std::make_shared<plat::Rect>(240, 70);
    face->setPosition(480, y);
    face->setFillColor({0.2, 0.2, 0.3, 1});
    // The action fires on release only, but every phase is consumed.
    face->addTouchListener([action = std::move(action)](const plat::TouchEvent& e) {
        if (e.phase == plat::TouchPhase::Ended) action();
        return true;
    });
    overlay_->insert(face);
    plat::TextOptions text;
    text.text = label;
    text.font = globals().SeoulHangangEB;
    text.fontSize = 28;
    auto caption = std::make_shared<plat::Text>(text);
    caption->setPosition(480, y);
    overlay_->insert(caption);
    return face;
}

void PauseStandIn::toggle() {
    if (quitting_) return;
    paused_ = !paused_;
    for (const PauseObject& object : objects_) {
        const auto& call = paused_ ? object.pause : object.resume;
        // Either function of an entry may be left empty; calling an empty std::function would
        // throw.
        if (call) call();
    }
    overlay_->setVisible(paused_);
}

void PauseStandIn::continuePlay() {
    if (paused_) toggle();
}

void PauseStandIn::quit() {
    // A second tap while the reload is pending is ignored, so just one scene change is requested.
    if (quitting_) return;
    quitting_ = true;
    overlay_->setVisible(false);
    network_.cancelConsecutiveBattle();
    const std::string previous = runtime_.scenes().previousName();
    std::string next = previous.empty() ? kTitleScene : previous;
    // The result and loading scenes are no place to return to, so both lead to the village. An
    // empty previous name gives the title; any other name is used as it is.
    if (previous == kResultScene || previous == LoadingScene::kName) next = kVillageScene;
    // The callback takes the runtime pointer and the name by value, not this, so it does not
    // depend on this object still existing when the answer comes.
    plat::Runtime* runtime = &runtime_;
    network_.getUser([runtime, next](const plat::Json&) { runtime->scenes().gotoScene(next); });
}

}  // namespace ov

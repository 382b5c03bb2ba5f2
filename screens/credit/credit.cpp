/*
 * Runs the staff roll: a scrolling background, the current hero running over it, and a timer that
 * watches the background's position for the end. Once the end is seen, the hero gets gameCleared
 * and a second timer leaves for the previous scene. initialize must come before run, which uses
 * the background it builds.
 */
#include "screens/credit/credit.h"

#include "core/scenery/bgdata.h"
#include "core/scenery/positionupdater.h"
#include "platform/runtime/runtime.h"

namespace ov {

namespace {

constexpr const char* kTitleScene = "scene.titlescene.titlescene";

// An owned child torn down through its own removeAll.
template <typename T>
class OwnedChild : public Removable {
public:
    explicit OwnedChild(std::shared_ptr<T> owned) : owned_(std::move(owned)) {}
    void off() override {}
    void removeAll() override { owned_->removeAll(); }

private:
    std::shared_ptr<T> owned_;
};

// The updater belongs to the context, so this holds a plain reference and only passes the teardown
// on.
class UpdaterChild : public Removable {
public:
    explicit UpdaterChild(PositionUpdater& updater) : updater_(updater) {}
    void off() override {}
    void removeAll() override { updater_.removeAll(); }

private:
    PositionUpdater& updater_;
};

}  // namespace

Credit::Credit(GameContext& context, ModuleNetwork& network)
    : playscenebase(context),
      heroes_(context, network),
      hudGateway_(network),
      pause_(std::make_shared<Pause>(context, hudGateway_)) {}

Credit::~Credit() = default;

// Resets ending_ so the roll can end again after a new initialize. The hero may be null, and the
// roll then runs without one.
void Credit::initialize(std::optional<std::string> imageSheet, std::optional<std::string> imageSheetLua) {
    playscenebase::initialize(std::move(imageSheet), std::move(imageSheetLua));
    ending_ = false;
    layers_->initialize();
    display_obj()->insert(layers_->display_obj());
    bg_ = std::make_shared<parallaxScroll>(context());
    bg_->initialize(layers_, loadBgData("credit"));
    removes.push_back(std::make_shared<OwnedChild<parallaxScroll>>(bg_));
    pc_ = heroes_.build(layers_.get(), this);
    if (pc_) removes.push_back(std::make_shared<OwnedChild<PlayerCharacter>>(pc_));
    context().positionUpdater().initialize(bg_);
    removes.push_back(std::make_shared<UpdaterChild>(context().positionUpdater()));
    pause_->initialize();
    display_obj()->insert(pause_->display_obj());
    removes.push_back(pause_);
}

void Credit::run() {
    bg_->scroll();
    pauseCalls_.clear();
    // These callbacks hold their own shared pointers, so the background and hero stay alive after
    // removeAll resets the members, until pauseCalls_ is cleared or destroyed.
    pauseCalls_.push_back(std::make_unique<PauseCalls>([bg = bg_] { bg->pause(); }, [bg = bg_] { bg->resume(); }));
    if (pc_) {
        pc_->setInit(std::nullopt);
        pc_->start();
        pc_->run();
        pauseCalls_.push_back(std::make_unique<PauseCalls>([pc = pc_] { pc->pause(); }, [pc = pc_] { pc->resume(); }));
    }
    context().positionUpdater().run();
    // The roll's own timers pause too, so nothing ends it while the player has paused.
    pauseCalls_.push_back(std::make_unique<PauseCalls>([this] { pause(); }, [this] { resume(); }));
    // The pause window gets raw pointers to entries that pauseCalls_ owns, so that list must keep
    // them while the window may use them.
    std::vector<Pausable*> paused;
    for (const auto& entry : pauseCalls_) paused.push_back(entry.get());
    pause_->setPauseObjects(std::move(paused));
    timers["checkEndTimer"] = runtime().app().performWithDelay(
        scope(), kCheckEveryMs, [this](const plat::TimerEvent&) { checkEnd(); }, 0);
}

// Both bounds are exclusive. A check has to catch the strip inside this range, so its travel
// during kCheckEveryMs must stay below the range's width.
bool Credit::rollEnded(double firstStripX) { return firstStripX > kEndFromX && firstStripX < kEndToX; }

double Credit::firstStripX() const {
    auto layer = bg_ ? bg_->getLayer(1) : nullptr;
    if (!layer || layer->children().empty()) return 0;
    return layer->children().front()->x();
}

// ending_ makes this happen once: later calls return before scheduling another exit.
void Credit::checkEnd() {
    if (ending_ || !rollEnded(firstStripX())) return;
    ending_ = true;
    timers["checkEndTimer"].cancel();
    if (pc_) pc_->gameCleared();
    pause_->display_obj()->setVisible(false);
    timers["gotoSceneTimer"] =
        runtime().app().performWithDelay(scope(), kLeaveAfterMs, [this](const plat::TimerEvent&) { leave(); });
}

// With no previous scene to return to, the title scene is used.
void Credit::leave() {
    const std::string previous = runtime().scenes().previousName();
    runtime().scenes().gotoScene(previous.empty() ? kTitleScene : previous);
}

// The null checks let this run without a hero and again after removeAll.
void Credit::stop() {
    playscenebase::stop();
    if (bg_) bg_->stopScroll();
    context().positionUpdater().stop();
    if (pc_) pc_->stop();
}

// Stops first, while bg_ and pc_ are still set; resetting them earlier would skip their stop
// calls.
void Credit::removeAll() {
    stop();
    playscenebase::removeAll();
    layers_->removeAll();
    pc_.reset();
    bg_.reset();
}

}  // namespace ov

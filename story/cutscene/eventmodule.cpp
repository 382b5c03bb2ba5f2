/*
 * Plays one cut-scene script at a time on a stage of its own. showScene finds the script, rebuilds
 * the stage and runs from record 1; run goes on until a record has to wait, and continueAfter
 * supplies the callback that resumes it. Renewing run_ cuts off callbacks of an ended run, and
 * renewing alive_ those of a removed stage. leaving_ and initialized_ keep skip from acting twice
 * or on a half-built stage.
 */
#include "story/cutscene/eventmodule.h"

#include <cmath>
#include <utility>

#include "platform/app/error.h"

namespace ov {

int directingId(const plat::Json& id) {
    std::optional<double> number = plat::readNumber(id);
    // Accepts a number or its digits. The bound keeps the value within int, so the cast below
    // cannot overflow.
    plat::check(number && std::floor(*number) == *number && std::fabs(*number) < 1e9,
                "directing id " + plat::toText(id) + " is not a number");
    return static_cast<int>(*number);
}

EventModule::EventModule(StoryServices& services)
    : UIBase({"images/eventscene/eventscene.png", "imageAtlases.eventscene", false}),
      services_(services) {}

EventModule::~EventModule() {
    if (uiinitialized()) removeAll();
}

void EventModule::setMask(FrontMask* mask, std::shared_ptr<plat::Group> sceneGroup) {
    mask_ = mask;
    sceneGroup_ = std::move(sceneGroup);
}

void EventModule::showScene(const plat::Json& id, const std::optional<std::string>& sceneKey,
                            std::optional<std::string> returnScene, std::optional<plat::Json> returnSceneOptions) {
    const EventScriptTable table = EventScriptTable::load(services_.storyDirectory, services_.gateway.getLanguage());
    if (!sceneKey) plat::raise("SceneName is Null!");
    const int number = directingId(id);
    // Absent return values leave the earlier ones in place, so a script started by startNextScript
    // still knows where to return.
    if (returnScene) returnScene_ = std::move(returnScene);
    if (returnSceneOptions) returnSceneOptions_ = std::move(returnSceneOptions);
    sceneId_ = number;
    sceneIdIsNumber_ = id.is_number();
    sceneIdText_ = plat::toText(id);
    std::optional<std::string> script = table.script(*sceneKey);
    if (!script) plat::raise("no cut-scene script " + *sceneKey + " in this language");
    if (uiinitialized()) removeAll();  // a stage built whole or in part
    initialize(*script);
    if (sceneGroup_) sceneGroup_->insert(display_obj());
    // Inserted after the stage, and again for each new script, so that the mask lies in front of
    // it.
    if (mask_ && sceneGroup_) sceneGroup_->insert(mask_->display_obj());
    run(1);
}

void EventModule::initialize(const std::string& scriptText) {
    UIBase::initialize();
    leaving_ = false;
    scriptTable_ = decodeEventScript(scriptText);

    layerSetter_ = std::make_shared<layerSetter>();
    layerSetter_->initialize();
    display_obj()->insert(layerSetter_->display_obj());

    // The speech box stays on the stage, in front of the whole scene.
    message_ = std::make_shared<Message>();
    message_->initialize();

    arrow_ = newImage("icon_tutorialarrow");
    arrow_->setVisible(false);

    skip_ = std::make_shared<skipobj>();
    skip_->initialize();
    display_obj()->insert(skip_->display_obj());
    skip_->setSkipFunc([this] { skip(); });

    objects_ = std::make_unique<EventObjects>(services_, *this, layerSetter_);
    objects_->initObjects(scriptTable_);
    // The skip button stands above every layer.
    skip_->display_obj()->toFront();
    // Only a stage built whole can be skipped.
    initialized_ = true;
}

const std::shared_ptr<parallaxScroll>& EventModule::bg() const {
    static const std::shared_ptr<parallaxScroll> none;
    return objects_ ? objects_->bg() : none;
}

void EventModule::endRun() { run_.renew(); }

EventModule::Next EventModule::continueAfter(std::size_t i) {
    // The watch belongs to the run in progress now. Without it, a late timer or tap could resume
    // at this index after a skip or in the next script. After the last record the callback does
    // nothing.
    return [this, run = run_.watch(), i] {
        if (!run.alive()) return;
        if (i + 1 <= scriptTable_.size()) this->run(i + 1);
    };
}

void EventModule::run(std::size_t start) {
    // A stretch of records that continue at once takes effect together.
    for (std::size_t i = start; i >= 1 && i <= scriptTable_.size(); ++i) {
        if (!runRecord(i)) return;
    }
}

void EventModule::endScene(std::function<void()> then) {
    if (const auto& background = bg()) background->stopScroll();
    services_.gateway.setIfShowedEvent(alive_, sceneId_, true, std::move(then));
}

void EventModule::enter(const std::string& scene, const plat::Json& params) {
    services_.runtime.scenes().gotoScene(scene, params.is_object() ? params : plat::Json::object());
}

void EventModule::leave(std::function<void()> entry) {
    // Set before the gateway call, so a skip pressed while the mark is being saved returns at
    // once.
    leaving_ = true;
    endRun();
    endScene(std::move(entry));
}

void EventModule::startNextScript() {
    // The key is moved out first because showScene clears nextScript_ while rebuilding, and the
    // new script may set it again. The caller must have checked that it holds a key.
    const std::string key = *std::exchange(nextScript_, std::nullopt);
    // The id goes on as text, so number 1 becomes "1" and a skip in the chained script no longer
    // takes the exit for ids 1 and 2.
    showScene(plat::Json(sceneIdText_), key);
}

void EventModule::skip() {
    if (leaving_ || !initialized_) return;
    // A skip between a gotoScene and the next frame skips the next script.
    if (nextScript_) startNextScript();
    // The script just started has already run its first records, and one of them may have left the
    // scene.
    if (leaving_) return;
    for (auto& [name, timer] : timers) timer.cancel();
    message_->removeListener();
    endRun();
    // Only the numbers 1 and 2 leave for their screens; the text "1" is a cut-scene like any other.
    if (sceneIdIsNumber_ && (sceneId_ == 1 || sceneId_ == 2)) {
        const bool hideout = returnScene_ == kHideoutSceneName;
        // For id 2 a skip leads to the village, or back to the hideout with its options if the
        // scene was entered from there.
        const std::string next = hideout ? kHideoutSceneName : (sceneId_ == 1 ? kTitleSceneName : kVillageSceneName);
        const plat::Json params = hideout ? returnSceneOptions_.value_or(plat::Json::object()) : plat::Json::object();
        leaving_ = true;
        services_.gateway.setIfShowedEvent(
            alive_, sceneId_, true, [this, next, params] { endScene([this, next, params] { enter(next, params); }); });
        return;
    }
    if (controlMode_ && fireKey_) {
        // Blocks a second skip, which would fire the key again.
        leaving_ = true;
        fireKey_();
        return;
    }
    // Jumps to the last record: of 12, only record 12 still plays. The endRun above comes first,
    // so callbacks this record creates belong to the new run.
    run(scriptTable_.size());
}

void EventModule::setControlMode(std::function<void()> fireKey) {
    controlMode_ = true;
    fireKey_ = std::move(fireKey);
}

void EventModule::removeAll() {
    // Callbacks are cut off before anything is destroyed, then the tweens end while their targets
    // still exist, and the base goes last. Each part is checked, as showScene also calls this for
    // a stage whose building raised halfway. The scene id, return values and mask are kept for the
    // next script.
    endRun();
    nextScript_.reset();
    initialized_ = false;
    alive_.renew();
    stop();
    for (auto& handle : tweens_) services_.runtime.app().tweens().cancel(handle);
    tweens_.clear();
    services_.runtime.app().tweens().cancelTag(kArrowTag);
    // Owned children, last first: the objects, the skip button, the speech box, the layers.
    if (objects_) objects_->removeAll();
    objects_.reset();
    if (skip_) skip_->removeAll();
    skip_.reset();
    if (message_) message_->removeAll();
    message_.reset();
    if (layerSetter_) layerSetter_->removeAll();
    layerSetter_.reset();
    arrow_.reset();
    if (uiinitialized()) UIBase::removeAll();
}

}  // namespace ov

#pragma once
// EventModule: one cut-scene on the stage of its host scene. showScene picks
// the script of the current language, builds the stage (layer setter, speech
// box, tutorial arrow, skip button, the init records' objects) and runs the
// records as a chain of continuations until a leaving command marks the
// directing id seen and enters the next screen.
//
// One chain runs at a time: every continuation carries the run it belongs
// to, and skip, gotoScene and the leaving commands end the run, so a fade or
// touch of an interrupted run never plays on, and each leaving makes one
// mark and one scene entry. The script a gotoScene names starts on the next
// frame, so scripts that name each other loop on a flat stack.

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/scenery/layersetter.h"
#include "core/ui/frontmask.h"
#include "core/ui/message.h"
#include "core/ui/uibase.h"
#include "platform/app/life_token.h"
#include "story/base/eventscript.h"
#include "story/cutscene/skipobj.h"
#include "story/base/storyports.h"
#include "story/objects/eventobjects.h"

namespace ov {

inline constexpr const char* kEventSceneName = "scene.eventscene";
inline constexpr const char* kControlSceneName = "scene.controlscene";
inline constexpr const char* kHideoutSceneName = "scene.azitscene.azitscene";
inline constexpr const char* kTitleSceneName = "scene.titlescene.titlescene";
inline constexpr const char* kVillageSceneName = "scene.villagescene.villagescene";
inline constexpr const char* kResultSceneName = "scene.resultscene.resultscene";
inline constexpr const char* kLoadingSceneName = "scene.loadingscene";
inline constexpr const char* kPlaySceneName = "scene.playscene.playscene";

// A directing id as scene parameters give it: a whole number, or its digits
// as text ("7" is 7). Raises for anything else.
int directingId(const plat::Json& id);

class EventModule : public UIBase {
public:
    static constexpr double kMessageAbove = 200;
    static constexpr double kArrowAbove = 150;
    static constexpr double kArrowPulseMs = 1000;
    static constexpr double kPressedAlpha = 0.5;
    static constexpr const char* kArrowTag = "arrow";

    explicit EventModule(GameContext& context, StoryServices& services);
    ~EventModule() override;
    const char* displayName() const override { return "EventModule"; }

    // The host's front mask and view; called once before the first showScene.
    void setMask(FrontMask* mask, std::shared_ptr<plat::Group> sceneGroup);
    // Builds the module for the script under sceneKey and runs it. A return
    // scene or options left out keep the ones of an earlier call.
    void showScene(const plat::Json& id, const std::optional<std::string>& sceneKey,
                   std::optional<std::string> returnScene = std::nullopt,
                   std::optional<plat::Json> returnSceneOptions = std::nullopt);

    using UIBase::initialize;
    // Builds the stage from a script text (showScene's step).
    void initialize(const std::string& scriptText);
    // Plays from record `start` (1-based).
    void run(std::size_t start = 1);
    // Stops the background's scroll, marks the id seen, then calls then.
    void endScene(std::function<void()> then);
    // What yes to the skip question does.
    void skip();
    // The walkable part: skip fires the walker's trigger "key" through fireKey.
    void setControlMode(std::function<void()> fireKey);
    // Ends the run, its timers and tweens, then tears the stage down.
    void removeAll() override;

    EventObject& getObjByTag(const std::string& tag) { return objects_->getObjByTag(tag); }
    std::shared_ptr<plat::Rect> newBlack() { return objects_->newBlack(); }

    const std::vector<EventRecord>& scriptTable() const { return scriptTable_; }
    int sceneId() const { return sceneId_; }
    const std::string& sceneIdText() const { return sceneIdText_; }
    const std::optional<std::string>& returnScene() const { return returnScene_; }
    const std::optional<plat::Json>& returnSceneOptions() const { return returnSceneOptions_; }
    bool initialized() const { return initialized_; }
    bool controlMode() const { return controlMode_; }
    const std::shared_ptr<layerSetter>& layers() const { return layerSetter_; }
    Message& message() { return *message_; }
    const std::shared_ptr<plat::Sprite>& arrow() const { return arrow_; }
    skipobj& skipButton() { return *skip_; }
    const std::shared_ptr<parallaxScroll>& bg() const;
    const EventObjects& objects() const { return *objects_; }

private:
    using Next = std::function<void()>;

    // Runs record i; true when the next record runs at once.
    bool runRecord(std::size_t i);
    // The continuation "go on after record i", valid only for the current run.
    Next continueAfter(std::size_t i);
    // Ends the current run: continuations handed out so far do nothing.
    void endRun();
    plat::TweenHandle tween(const std::shared_ptr<plat::DisplayObject>& target, plat::TweenParams params);
    void enter(const std::string& scene, const plat::Json& params);
    // The common form of end, gotoNamedScene and gotoPlayScene.
    void leave(std::function<void()> entry);
    // Shows the script a gotoScene named (the frame after it ran).
    void startNextScript();

    bool commandShowHide(const EventRecord& record, std::size_t i, double alpha);
    bool commandWait(const EventRecord& record, std::size_t i);
    bool commandSetAnimation(const EventRecord& record, std::size_t i);
    bool commandScroll(const EventRecord& record, std::size_t i);
    bool commandMessage(const EventRecord& record, std::size_t i);
    bool commandTransition(const EventRecord& record, std::size_t i);
    bool commandAddObjectToBg(const EventRecord& record);
    bool commandMusic(const EventRecord& record);
    bool commandSound(const EventRecord& record);
    bool commandGotoScene(const EventRecord& record);
    bool commandGotoNamedScene(const EventRecord& record);
    bool commandVisible(const EventRecord& record, bool visible);
    bool commandGotoControlScene(const EventRecord& record);
    bool commandSetPcStatus(const EventRecord& record);
    bool commandEnd();
    bool commandGotoPlayScene(const EventRecord& record);
    bool commandTouchWait(const EventRecord& record, std::size_t i, bool withArrow);

    // A display target of the commands that fade, move, show and touch.
    EventObject& displayTarget(const EventRecord& record);

    StoryServices& services_;
    std::vector<EventRecord> scriptTable_;
    int sceneId_ = 0;
    bool sceneIdIsNumber_ = false;  // given as a number, not as digits in a text
    std::string sceneIdText_;
    std::optional<std::string> returnScene_;
    std::optional<plat::Json> returnSceneOptions_;
    bool initialized_ = false;
    bool controlMode_ = false;
    std::function<void()> fireKey_;
    bool leaving_ = false;
    // The script a gotoScene named, until it starts.
    std::optional<std::string> nextScript_;

    std::shared_ptr<layerSetter> layerSetter_;
    std::shared_ptr<Message> message_;
    std::shared_ptr<plat::Sprite> arrow_;
    std::shared_ptr<skipobj> skip_;
    std::unique_ptr<EventObjects> objects_;
    FrontMask* mask_ = nullptr;
    std::shared_ptr<plat::Group> sceneGroup_;

    std::vector<plat::TweenHandle> tweens_;
    // The current run; renewed when it ends.
    plat::LifeToken run_;
    // The module itself: replies and answers after teardown do nothing.
    plat::LifeToken alive_;
};

}  // namespace ov

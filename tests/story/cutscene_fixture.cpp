#include "tests/story/cutscene_fixture.h"

#include <filesystem>

#include "core/globals.h"
#include "core/scenery/powerupanimation.h"
#include "core/services/soundtrack.h"
#include "platform/storage/json_file.h"
#include "tests/support/shared_record.h"

namespace ov::testing {

namespace {

// A screen a cut-scene leaves for: it records its entry and parameters.
class RecordingScene : public plat::Scene {
public:
    RecordingScene(std::vector<std::string>& trace, std::string name) : trace_(trace), name_(std::move(name)) {}
    void show(plat::ScenePhase phase, const plat::Json& params) override {
        // show() is called with a phase, and counting Did alone gives one line per entry.
        if (phase == plat::ScenePhase::Did) trace_.push_back("enter " + name_ + " " + params.dump());
    }

private:
    std::vector<std::string>& trace_;
    std::string name_;
};

// An absent number becomes a JSON null, which the script reader takes as absent again.
plat::Json optionalNumber(const std::optional<double>& value) { return value ? plat::Json(*value) : plat::Json(); }

}  // namespace

std::string scriptText(const std::vector<Rec>& records) {
    std::string text = "\n[";
    for (std::size_t i = 0; i < records.size(); ++i) {
        const Rec& r = records[i];
        plat::Json line = {{"event", r.event},
                           {"time", optionalNumber(r.time)},
                           {"x", optionalNumber(r.x)},
                           {"y", optionalNumber(r.y)},
                           {"tag", r.tag},
                           {"wait", r.wait},
                           {"options", r.options}};
        text += (i ? ",\n" : "") + line.dump();
    }
    return text + "]";
}

bool FakeStoryGateway::getIfShowedEvent(int id) {
    const plat::Json* mark = plat::field(marks, std::to_string(id));
    // A missing mark, or one that is not a boolean, reads as not seen.
    return mark && mark->is_boolean() && mark->get<bool>();
}

void FakeStoryGateway::setIfShowedEvent(const plat::Owner& owner, int id, bool value, std::function<void()> then) {
    const plat::Json* mark = plat::field(marks, std::to_string(id));
    // Setting the value a mark already has calls back at once, with no trace line and nothing
    // pending. A missing mark is not equal to false, so setting false on it still counts as a
    // change.
    if (mark && mark->is_boolean() && mark->get<bool>() == value) {
        then();
        return;
    }
    // Stored before the answer, so getIfShowedEvent() reports the new value while the callback is
    // still waiting.
    marks[std::to_string(id)] = value;
    trace_.push_back("refreshIfShowedEvent " + marks.dump());
    pending_.push_back(owner.guard(std::move(then)));
}

void FakeStoryGateway::startGame(const plat::Owner& owner, const plat::Json& stageId,
                                 std::function<void(const plat::Json&)> then) {
    trace_.push_back("startGame " + stageId.dump());
    // The reply is copied now; changing stageReply later does not alter a call already made.
    pending_.push_back(owner.guard([then = std::move(then), reply = stageReply] { then(reply); }));
}

void FakeStoryGateway::answer() {
    // The list is moved out before the loop because a callback may make another call. That call
    // goes into the emptied list and waits for the next answer().
    auto calls = std::move(pending_);
    pending_.clear();
    for (auto& call : calls) call();
}

StoryTest::StoryTest() {
    storyDir = runtime.device().documentsDirectory() + "/story";
    services.storyDirectory = storyDir;
    std::filesystem::create_directories(storyDir);
    setLanguage(2);
    auto backend = std::make_unique<RecordingBackend>();
    // A plain pointer into the backend, which audio owns from the next line on; it is valid as
    // long as audio is.
    sound = backend.get();
    audio = std::make_unique<plat::Audio>(std::move(backend));
    runtime.setAudio(audio.get());
    context.soundtrack().reset();
    globals().popup = std::make_shared<Popup>(context);
    globals().popup->initialize();
    globals().comm = std::make_shared<Comm>(context, powerUpAnimation);
    globals().comm->initialize();
    auto& scenes = runtime.scenes();
    // The factory runs when the scene is created and reads services then, so a test may still
    // change storyDirectory before play().
    scenes.registerScene(kEventSceneName, [this] { return std::make_unique<EventScene>(context, services); });
    scenes.registerScene(kControlSceneName, [this] { return std::make_unique<ControlScene>(context, services); });
    for (const char* name : {kTitleSceneName, kVillageSceneName, kResultSceneName, kHideoutSceneName, kLoadingSceneName,
                             "dev.return", "dev.named"}) {
        // The name is captured by value, since the loop variable is gone when the factory runs.
        scenes.registerScene(name, [this, name] { return std::make_unique<RecordingScene>(trace, name); });
    }
}

StoryTest::~StoryTest() {
    // The scenes go first, while the popup, the overlay and the trace they use still exist.
    runtime.scenes().removeHidden();
    if (globals().popup) globals().popup->removeAll();
    if (globals().comm) globals().comm->removeAll();
    context.ga().reset();
    context.soundtrack().reset();
    // The runtime belongs to the base class and outlives audio, so it must let go of the pointer
    // before the members are destroyed.
    runtime.setAudio(nullptr);
}

void StoryTest::setLanguage(int language) {
    // The two gateways keep separate language values; setting one alone would leave the other on
    // the old language.
    story.language = language;
    gateway.language = language;
}

void StoryTest::writeScripts(const std::map<std::string, std::string>& english,
                             std::optional<std::map<std::string, std::string>> korean) {
    plat::Json en(english), ko(korean ? *korean : english);
    plat::writeJsonFile(storyDir + "/eventscript_eng.json", en);
    plat::writeJsonFile(storyDir + "/eventscript.json", ko);
}

void StoryTest::enterWith(const plat::Json& params) {
    runtime.scenes().gotoScene(kEventSceneName, params);
    runtime.app().advanceFrames(1);
}

// The id stays JSON so that 1 and "1" remain different. A missing return scene or null options
// leave their key out altogether, instead of passing a null.
void StoryTest::play(const std::string& key, const plat::Json& id, const std::optional<std::string>& returnScene,
                     const plat::Json& returnOptions) {
    plat::Json params = {{"scene", key}, {"id", id}};
    if (returnScene) params["returnScene"] = *returnScene;
    if (!returnOptions.is_null()) params["returnSceneOptions"] = returnOptions;
    enterWith(params);
}

EventModule& StoryTest::module() {
    auto* scene = dynamic_cast<EventScene*>(runtime.scenes().current());
    // Raises when another scene is current, so helpers such as yesToSkip() work only while a
    // cut-scene is on.
    if (!scene || !scene->module()) throw std::runtime_error("no cut-scene is playing");
    return *scene->module();
}

void StoryTest::touchAt(double x, double y) {
    runtime.input().touch(plat::TouchPhase::Began, x, y);
    runtime.input().touch(plat::TouchPhase::Ended, x, y);
    runtime.app().advanceFrames(1);
}

void StoryTest::touchObject(const plat::DisplayObject& object) {
    // Converts the object's own origin to content coordinates, so the touch lands on it even
    // inside moved groups.
    const plat::Point at = object.localToContent({0, 0});
    touchAt(at.x, at.y);
}

void StoryTest::yesToSkip() {
    // This press opens the question; the yes button can be touched only after that.
    touchObject(*module().skipButton().pauseButton());
    touchObject(*globals().popup->yesButton());
}

void StoryTest::noToSkip() {
    touchObject(*module().skipButton().pauseButton());
    touchObject(*globals().popup->noButton());
}

void StoryTest::settle(double ms) {
    // One frame per 1000/60 ms, about 16.7, and one more after the loop: settle(10) runs two
    // frames. Answering before the frame lets a scene change asked for by a callback take effect
    // in it.
    for (double t = 0; t < ms; t += 1000.0 / 60) {
        story.answer();
        runtime.app().advanceFrames(1);
    }
    story.answer();
    runtime.app().advanceFrames(1);
}

int StoryTest::count(const std::string& prefix) const {
    int n = 0;
    // Searching back from position 0 matches the start of the line only, so "enter" counts "enter
    // dev.return {}" but no line that has the word further in.
    for (const auto& line : trace) n += line.rfind(prefix, 0) == 0 ? 1 : 0;
    return n;
}

}  // namespace ov::testing

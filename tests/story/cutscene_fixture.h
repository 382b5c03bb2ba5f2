#pragma once
// Cut-scenes under test: the hero fixture's runtime (virtual clock, physics,
// placeholder skeletons), a recording story gateway, the real hosts
// "scene.eventscene" and "scene.controlscene", recording scenes for every
// screen a cut-scene leaves for, the global popup and busy overlay, and
// script tables written into the test's own story folder.

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "core/services/ga.h"
#include "core/ui/comm.h"
#include "core/ui/popup.h"
#include "story/cutscene/eventmodule.h"
#include "story/cutscene/eventscene.h"
#include "story/control/controlscene.h"
#include "story/objects/storytables.h"
#include "tests/actors/heroes/hero_fixture.h"
#include "tests/core/recording_audio.h"

namespace ov::testing {

// A script record as tests write it; options use single quotes as scripts do.
struct Rec {
    std::string event;
    std::string tag = "";
    std::string options = "";
    std::string wait = "";
    std::optional<double> time = std::nullopt, x = std::nullopt, y = std::nullopt;
};

std::string scriptText(const std::vector<Rec>& records);

// Seen marks kept here; each change is one "refreshIfShowedEvent {...}" in
// the trace and waits for answer(); startGame likewise.
class FakeStoryGateway : public StoryGateway {
public:
    explicit FakeStoryGateway(std::vector<std::string>& trace) : trace_(trace) {}
    int getLanguage() const override { return language; }
    bool getIfShowedEvent(int id) override;
    void setIfShowedEvent(const plat::Owner& owner, int id, bool value, std::function<void()> then) override;
    void startGame(const plat::Owner& owner, const plat::Json& stageId,
                   std::function<void(const plat::Json&)> then) override;
    // Answers every call made so far, in order.
    void answer();
    std::size_t pending() const { return pending_.size(); }

    int language = 2;
    plat::Json marks = plat::Json::object();
    plat::Json stageReply = {{"stamina", 9}, {"itemList", {31001}}, {"stageInfo", {{"rows", 3}}}};

private:
    std::vector<std::string>& trace_;
    std::vector<std::function<void()>> pending_;
};

class StoryTest : public HeroTest {
protected:
    StoryTest();
    ~StoryTest() override;

    void setLanguage(int language);
    // Writes both tables: Korean gets `korean`, English `english` (the same when absent).
    void writeScripts(const std::map<std::string, std::string>& english,
                      std::optional<std::map<std::string, std::string>> korean = std::nullopt);
    // Enters "scene.eventscene" as a caller would, and runs one frame.
    void enterWith(const plat::Json& params);
    void play(const std::string& key, const plat::Json& id = 5,
              const std::optional<std::string>& returnScene = "dev.return", const plat::Json& returnOptions = nullptr);
    EventModule& module();
    EventObject& object(const std::string& tag) { return module().getObjByTag(tag); }
    // A press and a release at a content point, then a frame.
    void touchAt(double x, double y);
    void touchObject(const plat::DisplayObject& object);
    // Any tap on the screen (the speech box listens for one).
    void tap() { touchAt(5, 635); }
    void yesToSkip();
    void noToSkip();
    // Frames, answering backend calls as they come, for ms.
    void settle(double ms);
    // Trace lines that begin with prefix.
    int count(const std::string& prefix) const;

    RecordingBackend* sound = nullptr;
    std::unique_ptr<plat::Audio> audio;
    std::vector<std::string> trace;
    FakeStoryGateway story{trace};
    std::string storyDir;
    StoryTables tables{runtime.device().resourceDirectory()};
    StoryServices services{runtime, story, HeroTest::services, heroServices, tables, ""};
};

}  // namespace ov::testing

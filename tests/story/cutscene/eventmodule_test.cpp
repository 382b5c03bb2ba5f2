// The host scene and showScene: the script of the current language, the
// screen path, directing ids as numbers or digits, rebuilding in place, and
// scripts that cannot play.

#include "tests/story/cutscene_fixture.h"

namespace ov {
namespace {

using testing::Rec;
using testing::scriptText;
using Host = testing::StoryTest;

// Checks how the host scene accepts its parameters, picks and builds a script, rebuilds in place
// and shuts down. This script serves where the run only has to stay on stage: it has three
// records, which tells it apart from a shorter one by its table size, and its 5000 ms wait holds
// it there.
const std::string kBlackThenWait =
    scriptText({{"init", "black", "{'pic':'black','layer':'ui_top'}"}, {"show", "black"}, {"wait", "", "", "", 5000}});

// The second map holds the scripts of the other language, which setLanguage(1) selects. Both have
// the key scene_010, so the table size, 3 or 1, tells which of them was read.
TEST_F(Host, PlaysTheScriptOfTheCurrentLanguageAndReportsItsPath) {
    writeScripts({{"scene_010", kBlackThenWait}},
                 std::map<std::string, std::string>{
                     {"scene_010", scriptText({{"init", "pic", "{'pic':'shadow','layer':'pc'}"}})}});
    play("scene_010", 7);
    EXPECT_EQ(context.ga().getCurrentScene(), "eventscene/7/scene_010/");
    EXPECT_EQ(module().scriptTable().size(), 3u);
    EXPECT_EQ(object("black").kind, EventObjectKind::Pic);

    setLanguage(1);
    play("scene_010", "7");
    EXPECT_EQ(module().scriptTable().size(), 1u);
    EXPECT_EQ(module().sceneId(), 7);  // the digits of a number are that number
}

// There is no falling back to another language: a key missing from the current one is an error.
// The 6000 ms outlast the script's own wait of 5000 ms.
TEST_F(Host, AScriptOnlyTheOtherLanguageHasFailsAndMarksNothing) {
    writeScripts({{"other", kBlackThenWait}}, std::map<std::string, std::string>{{"scene_ko", kBlackThenWait}});
    EXPECT_THROW(play("scene_ko", 1), plat::ScriptError);
    runtime.app().advanceMs(6000);
    EXPECT_EQ(story.marks, plat::Json::object());
    EXPECT_EQ(count("enter"), 0);
}

// The script is a bare "end", which would mark and leave at once if a bad set of parameters were
// let through. Answering and running two frames after each case gives such a late effect the
// chance to show.
TEST_F(Host, BadParametersFailBeforeAnythingIsBuiltOrMarked) {
    writeScripts({{"scene_001", scriptText({{"end"}})}});
    struct Case {
        plat::Json params;
    } cases[] = {
        {{{"id", 1}, {"returnScene", kTitleSceneName}}},  // no script key
        {{{"scene", "scene_001"}, {"id", "one"}, {"returnScene", kTitleSceneName}}},  // no number
        {{{"scene", "scene_001"}, {"id", 1.5}, {"returnScene", kTitleSceneName}}},
        {{{"scene", "scene_001"}, {"returnScene", kTitleSceneName}}},
    };
    for (const Case& c : cases) {
        EXPECT_THROW(enterWith(c.params), plat::ScriptError) << c.params.dump();
        story.answer();
        runtime.app().advanceFrames(2);
    }
    EXPECT_EQ(story.marks, plat::Json::object());
    EXPECT_EQ(count("enter"), 0);
}

// showScene gets only the id and the new script. The return scene and its options stay from the
// first entry, as the gold in the final trace shows. The old layer group is held here so that its
// removal can still be checked after the module has dropped it.
TEST_F(Host, ARebuildRemovesTheFirstScriptsObjectsAndKeepsTheReturnScene) {
    writeScripts({{"first", scriptText({{"init", "a", "{'pic':'shadow','layer':'pc'}"},
                                        {"init", "pc", "{'pc':'zuzur'}", "", std::nullopt, 300, 380},
                                        {"wait", "", "", "", 100000}})},
                  {"second", scriptText({{"init", "b", "{'pic':'shadow','layer':'pc'}"}, {"end"}})}});
    play("first", 3, "dev.return", plat::Json{{"params", {{"gold", 1}}}});
    EventModule& m = module();
    auto oldLayers = m.layers()->display_obj();
    EXPECT_EQ(oldLayers->parent(), m.display_obj().get());
    m.showScene(3, std::string("second"));
    EXPECT_THROW(m.getObjByTag("a"), plat::ScriptError);
    EXPECT_THROW(m.getObjByTag("pc"), plat::ScriptError);
    EXPECT_EQ(m.getObjByTag("b").kind, EventObjectKind::Pic);
    EXPECT_TRUE(oldLayers->isRemoved());
    EXPECT_EQ(m.returnScene(), "dev.return");
    settle(100);
    ASSERT_EQ(count("enter"), 1);
    EXPECT_EQ(trace.back(), R"(enter dev.return {"params":{"gold":1}})");
}

// The last child of a group is the one in front, so the order of children is what is checked here.
TEST_F(Host, TheModuleStandsInTheViewUnderTheFrontMaskAndTheSkipButtonAboveItsLayers) {
    writeScripts({{"s", kBlackThenWait}});
    play("s");
    EventModule& m = module();
    plat::Group& view = runtime.scenes().current()->view();
    ASSERT_EQ(m.display_obj()->parent(), &view);
    EXPECT_EQ(view.children().back().get() != m.display_obj().get(), true);  // the mask is in front
    EXPECT_EQ(m.display_obj()->children().back(), m.skipButton().display_obj());
    // The speech box stands outside the module, in front of the scene.
    EXPECT_NE(m.message().display_obj()->parent(), m.display_obj().get());
}

// The wait of 300 ms would lead to "end", with its mark and entry. The scene is left first, and
// 1000 ms later neither may have happened.
TEST_F(Host, LeavingTheSceneEndsTheRunAndItsTimers) {
    writeScripts(
        {{"s", scriptText({{"init", "p", "{'pic':'shadow','layer':'pc'}"}, {"wait", "", "", "", 300}, {"end"}})}});
    play("s");
    runtime.scenes().gotoScene("dev.named");
    runtime.app().advanceMs(1000);
    story.answer();
    EXPECT_EQ(count("refreshIfShowedEvent"), 0);
    EXPECT_EQ(count("enter dev.return"), 0);
}

}  // namespace
}  // namespace ov

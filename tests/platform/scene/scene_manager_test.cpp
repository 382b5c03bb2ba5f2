/*
 * Drives a SceneManager through scene changes and reads the order of calls from a log. A change
 * creates the new scene if need be, then runs the old scene's hide and the new one's show
 * interleaved, first the will phases and then the did phases. Factories registered by name build
 * the scenes, and most of those write to one shared log, which the tests clear before the change
 * they want to look at. The last test uses a scene that calls back into the manager while it is
 * being entered.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/app/error.h"
#include "platform/scene/scene_manager.h"

namespace plat {
namespace {

using Log = std::vector<std::string>;

// Writes a line for each lifecycle call, tagged with the scene. The log is held by reference, so
// lines from different scenes fall into one sequence and their relative order can be checked.
class LoggingScene : public Scene {
public:
    LoggingScene(std::string tag, Log& log) : tag_(std::move(tag)), log_(log) {}
    void create(const Json& p) override { log_.push_back(tag_ + ":create " + p.dump()); }
    void show(ScenePhase ph, const Json& p) override {
        log_.push_back(tag_ + (ph == ScenePhase::Will ? ":show will " : ":show did ") + p.dump());
    }
    void hide(ScenePhase ph) override { log_.push_back(tag_ + (ph == ScenePhase::Will ? ":hide will" : ":hide did")); }
    void destroy() override { log_.push_back(tag_ + ":destroy"); }

private:
    std::string tag_;
    Log& log_;
};

struct Scenes : ::testing::Test {
    std::shared_ptr<Group> layer = std::make_shared<Group>();
    SceneManager manager{layer};
    Log log;
    void SetUp() override {
        for (std::string name : {"scene.a", "scene.b", "scene.c"}) {
            // The factory may run long after this loop, so it keeps its own copy of the name.
            // Dropping the first six characters turns "scene.a" into the tag "a".
            manager.registerScene(name, [this, name] { return std::make_unique<LoggingScene>(name.substr(6), log); });
        }
    }
};

TEST_F(Scenes, PhasesRunInOrderWithTheParameterRecord) {
    manager.gotoScene("scene.a", {{"stage", 3}});
    // Removes the lines from entering scene.a, so that what follows is one change and nothing
    // else.
    log.clear();
    manager.gotoScene("scene.b", {{"x", 1}});
    EXPECT_EQ(
        log, (Log{"b:create {\"x\":1}", "a:hide will", "b:show will {\"x\":1}", "a:hide did", "b:show did {\"x\":1}"}));
    EXPECT_EQ(manager.currentName(), "scene.b");
    EXPECT_EQ(manager.previousName(), "scene.a");
    // The scene left behind is hidden but kept, so it can still be found and entered again without
    // a new create.
    EXPECT_FALSE(manager.find("scene.a")->view().isVisible());
    EXPECT_TRUE(manager.find("scene.b")->view().isVisible());
}

TEST_F(Scenes, NoPreviousNameAtFirst) {
    manager.gotoScene("scene.a");
    EXPECT_EQ(manager.previousName(), "");
}

TEST_F(Scenes, LoadSceneCreatesOnlyAndRevisitSkipsCreate) {
    manager.gotoScene("scene.a");
    manager.loadScene("scene.b", {{"pre", true}});
    // Loading ran create with the given record and stopped there: no show follows, and scene.a is
    // still the current one.
    EXPECT_EQ(log.back(), "b:create {\"pre\":true}");
    EXPECT_EQ(manager.currentName(), "scene.a");
    log.clear();
    manager.gotoScene("scene.b");
    EXPECT_EQ(log.front(), "a:hide will");  // created already
}

TEST_F(Scenes, RemoveHiddenDestroysAllButTheCurrent) {
    manager.gotoScene("scene.a");
    manager.gotoScene("scene.b");
    manager.gotoScene("scene.c");
    log.clear();
    manager.removeHidden();
    EXPECT_EQ(log, (Log{"a:destroy", "b:destroy"}));
    // The views of the removed scenes have left the layer too, so just the current scene's view
    // remains.
    EXPECT_EQ(layer->numChildren(), 1);
    manager.removeScene("scene.c");  // the current scene stays
    EXPECT_NE(manager.find("scene.c"), nullptr);
}

// The run's end: every scene goes at once, the current one too, and not
// through destroy(), as when the manager itself goes.
TEST_F(Scenes, RemoveAllTakesTheCurrentSceneToo) {
    bool gone = false;
    // Reports from its destructor, because removeAll() is expected to drop scenes without calling
    // destroy(). It logs nothing itself, so an empty log afterwards speaks for scene.a, which
    // would have written "a:destroy".
    struct Watched : Scene {
        explicit Watched(bool& gone) : gone_(gone) {}
        ~Watched() override { gone_ = true; }
        bool& gone_;
    };
    manager.registerScene("scene.watched", [&gone] { return std::make_unique<Watched>(gone); });
    manager.gotoScene("scene.a");
    manager.gotoScene("scene.watched");
    log.clear();
    manager.removeAll();
    EXPECT_TRUE(gone);
    EXPECT_EQ(log, Log{});
    EXPECT_EQ(manager.find("scene.a"), nullptr);
    EXPECT_EQ(manager.current(), nullptr);
    EXPECT_EQ(manager.currentName(), "");
    EXPECT_EQ(layer->numChildren(), 0);
    manager.gotoScene("scene.b");  // the manager still works
    EXPECT_EQ(manager.currentName(), "scene.b");
}

TEST_F(Scenes, AChangeAskedDuringAChangeWaitsForIt) {
    manager.registerScene("scene.jump", [this] {
        // Asks for the next scene from inside its own show, in the did phase, while the manager is
        // still busy with the change that brought it in.
        struct Jump : LoggingScene {
            SceneManager& m;
            Jump(Log& l, SceneManager& mm) : LoggingScene("jump", l), m(mm) {}
            void show(ScenePhase ph, const Json& p) override {
                LoggingScene::show(ph, p);
                if (ph == ScenePhase::Did) m.gotoScene("scene.c");
            }
        };
        return std::make_unique<Jump>(log, manager);
    });
    manager.gotoScene("scene.jump");
    // The first three lines are the whole entry of the jump scene, which has no scene before it to
    // hide. The five after them are an ordinary change to scene.c.
    EXPECT_EQ(log, (Log{"jump:create {}", "jump:show will {}", "jump:show did {}", "c:create {}", "jump:hide will",
                        "c:show will {}", "jump:hide did", "c:show did {}"}));
    EXPECT_EQ(manager.currentName(), "scene.c");
}

TEST_F(Scenes, UnknownSceneIsAnError) {
    EXPECT_THROW(manager.gotoScene("scene.missing"), ScriptError);
    // The failed request left nothing half entered: there is still no current scene.
    EXPECT_EQ(manager.currentName(), "");
}

}  // namespace
}  // namespace plat

namespace plat {
namespace {

// A scene that clears the hidden scenes from its own show, in both phases.
struct Clearing : Scene {
    // Keeps a reference to the manager that will own it, so that show can call back into it.
    explicit Clearing(SceneManager& manager) : scenes(manager) {}
    void show(ScenePhase, const Json&) override { scenes.removeHidden(); }
    SceneManager& scenes;
};

TEST(SceneManagerEntering, RemoveHiddenFromShowKeepsTheSceneBeingEntered) {
    SceneManager scenes(std::make_shared<Group>());
    scenes.registerScene("a", [] { return std::make_unique<Scene>(); });
    scenes.registerScene("first", [&] { return std::make_unique<Clearing>(scenes); });
    scenes.gotoScene("a");
    scenes.gotoScene("first");
    // The removal ran while this scene was still on its way in. It had to be spared although the
    // change was not finished, whereas the scene being left is gone once the change is over.
    EXPECT_EQ(scenes.currentName(), "first");
    EXPECT_NE(scenes.find("first"), nullptr);
    EXPECT_EQ(scenes.find("a"), nullptr);
}

}  // namespace
}  // namespace plat

// The memories list: pages and arrows, dimmed slots, the rows it leaves out,
// the replay and its way back, the close.

#include <gtest/gtest.h>

#include "core/globals.h"
#include "core/ui/backbutton.h"
#include "platform/scene/scene_manager.h"
#include "story/memory/memory.h"
#include "tests/story/story_fixture.h"
#include "tests/support/shared_record.h"

namespace ov {
namespace {

using plat::Json;

// Builds a table of numbered scenes, opens the memories screen on it and checks what a player can
// see and press. Ids start at 1, so a hiddenId of 0 hides no row. Each open() replaces the table
// and the opened records before it makes a new screen, and the tests then use its arrows, slots
// and close button. A slot is a place on the page and not a scene, so its content depends on the
// page shown. Scene changes are read from the log that the fixture keeps for each recorded scene.
Json scenes(int n, int hiddenId = 0) {
    Json rows = Json::array();
    for (int id = 1; id <= n; ++id)
        rows.push_back({{"directingID", id},
                        {"startScript", "script" + std::to_string(id)},
                        {"showMemory", id != hiddenId},
                        {"No", "제" + std::to_string(id) + "화"},
                        {"No_eng", "Scene " + std::to_string(id)},
                        {"Title", "제목"},
                        {"Title_eng", "Title " + std::to_string(id)},
                        {"Outline", "줄거리"},
                        {"Outline_eng", "Outline"}});
    return rows;
}

class Memories : public test::StoryTest {
protected:
    Memories() {
        recordScene(Memory::kEventScene);
        recordScene(Memory::kHideoutScene);
        recordScene("scene.resultscene.resultscene");
    }
    ~Memories() override {
        if (list) list->removeAll();
    }
    void open(const Json& rows, const Json& opened = Json::array()) {
        setTable("directinglist", rows);
        loadHideout(Json::array(), opened);
        // Some tests open several times, so the previous screen is taken down before its object is
        // replaced.
        if (list) list->removeAll();
        list = std::make_unique<Memory>(*context, *net, rt.scenes());
        list->initialize();
        rt.stage().insert(list->display_obj());
        list->run();
        list->show();
    }
    std::unique_ptr<Memory> list;
};

TEST_F(Memories, SixToAPageColumnByColumnAndArrowsWhereThereIsAPage) {
    struct Case {
        int rows, lastPage, shownOnLast;
    } cases[] = {{6, 1, 6}, {7, 2, 1}, {0, 1, 0}};
    // Six rows just fill a page, a seventh starts page 2 alone, and an empty table still counts as
    // one page. With two pages at most, one tap on the right arrow reaches the last.
    for (const Case& c : cases) {
        open(scenes(c.rows));
        EXPECT_EQ(list->lastPage(), c.lastPage) << c.rows;
        EXPECT_FALSE(shown(*list->leftArrow())) << c.rows;
        EXPECT_EQ(shown(*list->rightArrow()), c.lastPage > 1) << c.rows;
        if (c.lastPage > 1) tap(*list->rightArrow());
        EXPECT_EQ(list->currentPage(), c.lastPage);
        int shownSlots = 0;
        for (int slot = 1; slot <= Memory::kSlots; ++slot) shownSlots += shown(*list->memory(slot).group);
        EXPECT_EQ(shownSlots, c.shownOnLast) << c.rows;
        EXPECT_FALSE(shown(*list->rightArrow())) << c.rows;
        EXPECT_EQ(shown(*list->leftArrow()), c.lastPage > 1) << c.rows;
    }
    open(scenes(6));
    // Slots 1 to 3 down the left column, 4 to 6 down the right one.
    EXPECT_LT(list->memory(1).group->y(), list->memory(2).group->y());
    EXPECT_DOUBLE_EQ(list->memory(4).group->y(), list->memory(1).group->y());
    EXPECT_GT(list->memory(4).group->x(), list->memory(3).group->x());
    // Both texts come from the "_eng" columns of row 4.
    EXPECT_EQ(list->memory(4).sceneNum->text(), "Scene 4");
    EXPECT_EQ(list->memory(4).title->text(), "Title 4");
}

TEST_F(Memories, OnlyAnOpenedRecordMakesASlotReplayable) {
    // Covers the ways of not being opened: a false flag for scene 2, a record without the flag for
    // 3, and no record at all for 5.
    open(scenes(8), Json::parse(R"([{"id": 1, "opened": true}, {"id": 2, "opened": false}, {"id": 3}])"));
    struct Case {
        int slot;
        bool replayable;
    } cases[] = {{1, true}, {2, false}, {3, false}, {5, false}};
    for (const Case& c : cases) {
        EXPECT_DOUBLE_EQ(list->memory(c.slot).group->alpha(), c.replayable ? 1 : 0.3) << c.slot;
        EXPECT_EQ(list->memory(c.slot).button->isEnabled(), c.replayable) << c.slot;
    }
    // The next page puts scene 7, never opened, in the slot of scene 1.
    tap(*list->rightArrow());
    // Slot 1 was bright and enabled on the first page, so turning the page must also take that
    // state back, not only grant it.
    EXPECT_DOUBLE_EQ(list->memory(1).group->alpha(), 0.3);
    EXPECT_FALSE(list->memory(1).button->isEnabled());
    // Called directly, past the disabled button: replay() has to refuse an unopened scene by
    // itself.
    list->replay(1);
    EXPECT_TRUE(entered[Memory::kEventScene].empty());
}

TEST_F(Memories, ARowNotShownAmongTheMemoriesStaysInTheTable) {
    open(scenes(3, 2));
    // A hidden row leaves no gap: scene 3 moves up into slot 2 and slot 3 stays empty.
    EXPECT_EQ(list->memory(2).sceneNum->text(), "Scene 3");
    EXPECT_FALSE(shown(*list->memory(3).group));
    // The filter must leave the network's table as it is, with all 3 rows.
    EXPECT_EQ(net->tableRows("json_directinglist").size(), 3u);
}

TEST_F(Memories, AReplayEntersTheCutSceneWithTheWayBack) {
    // The case without a scene has to come first, because the later rounds leave a current scene
    // behind. It falls back to the hideout as the place to return to.
    struct Case {
        const char* from;  // nullptr: no scene yet
        const char* returnScene;
    } cases[] = {{nullptr, Memory::kHideoutScene},
                 {Memory::kHideoutScene, Memory::kHideoutScene},
                 {"scene.resultscene.resultscene", "scene.resultscene.resultscene"}};
    for (const Case& c : cases) {
        // The entries of the previous round would otherwise break the check for exactly one.
        for (auto& [name, log] : entered) log.clear();
        if (c.from) enter(c.from);
        open(scenes(2), Json::parse(R"([{"id": 2, "opened": true}])"));
        tap(*list->memory(2).button);
        frames();
        ASSERT_EQ(entered[Memory::kEventScene].size(), 1u) << (c.from ? c.from : "none");
        // Compares the whole object, so an additional parameter would fail as well as a wrong one.
        EXPECT_EQ(entered[Memory::kEventScene][0],
                  (Json{{"scene", "script2"}, {"id", 2}, {"returnScene", c.returnScene}}));
        EXPECT_FALSE(list->display_obj()->isVisible());
    }
}

TEST_F(Memories, CloseAndBackKeyRestoreTheHandlerFoundAtShow) {
    bool hideoutBack = false;
    // The handler stays pushed as long as this scope object lives, so it is held in a variable
    // until the test ends.
    BackKeyScope screenKey = globals().backKeys.push(BackHandler([&] { hideoutBack = true; }));
    open(scenes(2));
    // Runs a copy of the top handler, since closing the list takes that handler off the stack
    // while it runs.
    backbutton::run(*context, BackHandler(globals().backKeys.top()));
    EXPECT_FALSE(list->display_obj()->isVisible());
    EXPECT_FALSE(hideoutBack);
    // Opens the list a second time, so that the close button is tested for the same effect as the
    // back key. Only the press after that may reach the hideout's handler.
    list->run();
    list->show();
    tap(*list->closeButton());
    EXPECT_FALSE(list->display_obj()->isVisible());
    backbutton::run(*context, BackHandler(globals().backKeys.top()));
    EXPECT_TRUE(hideoutBack);
}

}  // namespace
}  // namespace ov

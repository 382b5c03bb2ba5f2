// The diary and the memories against the local backend: breaking a sample
// chapter's seal takes the diamonds once and the next tap opens it with no
// question and no call; a cut-scene marked seen shows up enabled among the
// memories.

#include <gtest/gtest.h>

#include "core/globals.h"
#include "core/ui/popup.h"
#include "online/gateway/module_network.h"
#include "online/records/visitmarks.h"
#include "platform/scene/scene_manager.h"
#include "story/diary/diary.h"
#include "story/memory/memory.h"
#include "tests/screens/integration/screens_integration_fixture.h"
#include "tests/support/shared_record.h"

namespace ov::test {
namespace {

using plat::Json;

// Acts on the diary and memories screens as a player would, then reloads the user from the
// backend, so that the closing checks read what was stored there and not only what the client
// remembered. The fixture signs up a new player and installs a working pop-up; each test builds
// the one screen it needs over the shared network object. Replies arrive only while frames run, so
// settle() or await() must stand between an action and the check of its result.
class DiaryIntegrationTest : public ScreensIntegrationTest {
protected:
    DiaryIntegrationTest() {
        globals().popup = std::make_shared<Popup>(*context);
        globals().popup->initialize();
        newPlayer("diary");
    }
    // A test builds only one of the two screens, so the other pointer is still null here.
    ~DiaryIntegrationTest() override {
        if (diary) diary->removeAll();
        if (memories) memories->removeAll();
    }
    // tapChapter() takes the row's "no", not its diaryId. 0 means no such row, which the caller's
    // ASSERT_GT catches.
    int slotOf(int diaryId) {
        for (const Json& row : net->tableRows("json_diarylist"))
            if (row.value("diaryId", 0) == diaryId) return row.value("no", 0);
        return 0;
    }

    PageSets sets;
    // Declared before the diary, which is built over it, and so destroyed after it.
    std::unique_ptr<VisitMarks> marks;
    std::unique_ptr<Diary> diary;
    std::unique_ptr<Memory> memories;
};

TEST_F(DiaryIntegrationTest, ASealBrokenOnceOpensTheChapterWithoutAnotherCall) {
    ASSERT_TRUE(net->getLoggedIn());
    marks = std::make_unique<VisitMarks>(*net);
    diary = std::make_unique<Diary>(*context, rt.app(), *net, *marks, sets);
    diary->initialize();
    diary->show();
    diary->refresh();
    const int slot = slotOf(2);
    ASSERT_GT(slot, 0);
    const double before = net->getCash().value_or(0);
    diary->tapChapter(slot);
    ASSERT_TRUE(globals().popup->isShown());
    globals().popup->onYes();
    settle();
    EXPECT_EQ(net->getCash().value_or(0), before - 30);
    EXPECT_TRUE(globals().popup->isShown());  // the success note
    // The success note has to be dismissed first, or the later check that no pop-up is shown would
    // find this one.
    globals().popup->onOk();
    EXPECT_EQ(diary->status(), Diary::Status::Chapters);

    // The busy sign serves as the sign of a backend call: an unchanged count after the second tap
    // means that none was made.
    const int calls = ui.count("showBusy");
    diary->tapChapter(slot);
    EXPECT_EQ(diary->status(), Diary::Status::Reading);
    EXPECT_FALSE(globals().popup->isShown());
    EXPECT_EQ(ui.count("showBusy"), calls);
    // The state the backend keeps says the same after a reload.
    await([this](Continuation done) { net->cloud().getUser(owner, done); });
    EXPECT_EQ(net->progress().getDiaryInfo(Json(2)).value("diaOpened", false), true);
    EXPECT_EQ(net->getCash().value_or(0), before - 30);
    EXPECT_FALSE(alerted());
}

TEST_F(DiaryIntegrationTest, ASeenCutSceneIsEnabledAmongTheMemories) {
    ASSERT_TRUE(net->getLoggedIn());
    // This callback takes no argument while Continuation expects a Json, so the inner lambda
    // passes an empty one on.
    await([this](Continuation done) { net->setIfShowedEvent(owner, 1, true, [done] { done(Json()); }); });
    await([this](Continuation done) { net->cloud().getUser(owner, done); });

    memories = std::make_unique<Memory>(*context, *net, rt.scenes());
    memories->initialize();
    memories->run();
    memories->show();
    const Json rows = net->tableRows("json_directinglist");
    ASSERT_FALSE(rows.empty());
    // memory(1) is a slot and the mark was set for event 1; the checks below hold only if the
    // first row is that event.
    ASSERT_EQ(rows[0].value("directingID", 0), 1);
    EXPECT_TRUE(memories->memory(1).button->isEnabled());
    EXPECT_DOUBLE_EQ(memories->memory(1).group->alpha(), 1);
    // The unseen counterpart can be checked only when the sample table has a second row.
    if (rows.size() > 1) {
        EXPECT_FALSE(memories->memory(2).button->isEnabled());
    }
    EXPECT_FALSE(alerted());
}

}  // namespace
}  // namespace ov::test

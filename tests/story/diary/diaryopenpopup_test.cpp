// The diary-opened popup: its texts for one and several chapters in both
// languages, titles that hold "%", an unknown chapter, the lights and both
// buttons.

#include <gtest/gtest.h>

#include "platform/scene/scene_manager.h"
#include "story/diary/diaryopenpopup.h"
#include "tests/story/story_fixture.h"

namespace ov {
namespace {

using plat::Json;

// The popup can leave for another scene, so the fixture registers both the result scene it appears
// in and the hideout it leads to, then enters the first. Each test builds its popup through
// build().
class OpenPopup : public test::StoryTest {
protected:
    OpenPopup() {
        recordScene(DiaryOpenPopup::kHideoutScene);
        recordScene("scene.resultscene.resultscene");
        enter("scene.resultscene.resultscene");
    }
    ~OpenPopup() override {
        if (popup) popup->removeAll();
    }
    // The language is set before the popup is constructed, and any earlier popup is taken down
    // first, so a loop can change language from case to case.
    void build(int language) {
        setLanguage(language);
        if (popup) popup->removeAll();
        popup = std::make_unique<DiaryOpenPopup>(*context, rt.app(), *net, rt.scenes());
        popup->initialize();
        rt.stage().insert(popup->display_obj());
    }
    std::unique_ptr<DiaryOpenPopup> popup;
};

TEST_F(OpenPopup, NamesTheFirstChapterAndCountsTheOthers) {
    // The first id as given, not the lowest, supplies the title, and the rest are only counted: 7,
    // 1, 3 reads as The Lake and 2 more. An id missing from the table, such as 99, gets a general
    // name instead of failing.
    struct Case {
        int language;
        Json ids;
        std::string text;
    } cases[] = {
        {kLanguageKorean, Json::array({2}), "<봉인된 지도>\n가 오픈되었습니다!"},
        {kLanguageEnglish, Json::array({2}), "<Sealed Map>\n Unlock!"},
        {kLanguageKorean, Json::array({7, 1, 3}), "<호수> 외 \n 2장이 오픈되었습니다!"},
        {kLanguageEnglish, Json::array({7, 1, 3}), "<The Lake> and \n 2 Unlock!"},
        {kLanguageEnglish, Json::array({99}), "<New diary>\n Unlock!"},
        {kLanguageKorean, Json::array({99, 1}), "<새 다이어리> 외 \n 1장이 오픈되었습니다!"},
    };
    for (const Case& c : cases) {
        build(c.language);
        popup->run(c.ids);
        EXPECT_TRUE(popup->display_obj()->isVisible());
        EXPECT_EQ(popup->mainText()->text(), c.text) << c.ids.dump();
    }
    // The last case was built in Korean, so the hint is the Korean one.
    EXPECT_EQ(popup->hintText()->text(), "아지트의 [다이어리]에서 읽을 수 있습니다.");
}

TEST_F(OpenPopup, ATitleWithPercentSignsIsShownAsWritten) {
    setTable("diarylist", Json::parse(R"([{"no": 1, "diaryId": 1, "needDia": 0, "diaryTitle": "100%s %d",
                                           "diaryTitle_eng": "100% %s sure"}])"));
    build(kLanguageEnglish);
    // The title must be put in as plain text: if it were used as a format pattern, its own %s
    // would swallow the count. Id 2 has no row in this table but still counts as the one other
    // chapter.
    popup->run(Json::array({1, 2}));
    EXPECT_EQ(popup->mainText()->text(), "<100% %s sure> and \n 1 Unlock!");
}

TEST_F(OpenPopup, TheLightsTurnBothWaysAndStartAgain) {
    build(kLanguageEnglish);
    popup->run(Json::array({1}));
    // A full turn takes about four seconds, so two seconds give half a turn, one light each way.
    // The tolerance of 5 degrees allows for frame steps.
    rt.app().advanceMs(2000);
    EXPECT_NEAR(popup->light(1)->rotation(), 180, 5);
    EXPECT_NEAR(popup->light(2)->rotation(), -180, 5);
    rt.app().advanceMs(2100);
    // At 4.1 seconds the light is about 9 degrees into its second turn. An angle that kept growing
    // past 360 would fail here.
    EXPECT_LT(popup->light(1)->rotation(), 60);
    popup->stop();
    const double stopped = popup->light(1)->rotation();
    rt.app().advanceMs(1000);
    EXPECT_DOUBLE_EQ(popup->light(1)->rotation(), stopped);
}

TEST_F(OpenPopup, NotReadStaysAndReadGoesToTheDiaryOfTheHideout) {
    build(kLanguageEnglish);
    popup->run(Json::array({1}));
    tap(*popup->notReadButton());
    EXPECT_FALSE(popup->display_obj()->isVisible());
    EXPECT_EQ(rt.scenes().currentName(), "scene.resultscene.resultscene");
    // The same popup is run again after being dismissed, so closing it must leave it reusable.
    popup->run(Json::array({1}));
    tap(*popup->readButton());
    // The change of scene is not finished when the tap returns, so some frames must pass before
    // the current scene is checked.
    frames();
    EXPECT_FALSE(popup->display_obj()->isVisible());
    EXPECT_EQ(rt.scenes().currentName(), DiaryOpenPopup::kHideoutScene);
    ASSERT_EQ(entered[DiaryOpenPopup::kHideoutScene].size(), 1u);
    // The parameter handed to the hideout is what asks for the diary there.
    EXPECT_EQ(entered[DiaryOpenPopup::kHideoutScene][0], (Json{{"show", "diary"}}));
}

}  // namespace
}  // namespace ov

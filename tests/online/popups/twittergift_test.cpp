/*
 * Follows the gift for a tweet from the button to the closed popup. Pressing signs in and then
 * posts; a successful post shows a thank-you popup whose OK runs randomBox, and the network's
 * reply opens the box overlay, whose closing hides the gift. A failed sign-in or post leads to a
 * yes/no question instead. The social service, network, dialogs and overlay are fakes that wait
 * for the test, so the state can be checked between steps. The rule of one gift per day is tested
 * on its own.
 */
#include "online/popups/twittergift.h"

#include <ctime>
#include <fstream>

#include "core/globals.h"
#include "core/services/ga.h"
#include "platform/services/social_post.h"
#include "tests/online/popups/popup_fakes.h"
#include "tests/support/shared_record.h"

namespace ov {
namespace {

// The overlay as the gift sees it: what it was asked to open, and a close on demand.
class RecordingBoxOpening : public BoxOpening {
public:
    explicit RecordingBoxOpening(GameContext& context)
        : BoxOpening(context, SheetFields{"images/ui/freegacha/freegacha.png", "imageAtlases.freegacha", false}) {}
    // Keeps the completion callback until close is called, so a test can look at the gift while
    // the overlay is still open.
    void run(const std::string& skinName, const plat::Json& objectIds, std::function<void()> after) override {
        skin = skinName;
        ids = objectIds;
        after_ = std::move(after);
    }
    void close() {
        // after_ is emptied before the callback runs, so a second close does nothing, even one
        // made from inside the callback.
        if (auto after = std::exchange(after_, nullptr)) after();
    }
    std::string skin;
    plat::Json ids;

private:
    std::function<void()> after_;
};

double localTime(int year, int month, int day, int hour, int minute) {
    std::tm tm{};
    // tm counts years from 1900 and months from 0, so March 2027 becomes 127 and 2.
    tm.tm_year = year - 1900;
    tm.tm_mon = month - 1;
    tm.tm_mday = day;
    tm.tm_hour = hour;
    tm.tm_min = minute;
    // With -1, mktime works out daylight saving itself, so the given hour is right in summer and
    // winter.
    tm.tm_isdst = -1;
    return static_cast<double>(std::mktime(&tm));
}

// The local date decides, not the time passed: 23 hours 50 minutes within one day give no gift,
// while ten minutes across midnight do. The same day and month a year later count as new, so the
// year must be compared too.
TEST(TweetGiftOffered, OncePerLocalCalendarDay) {
    EXPECT_FALSE(tweetGiftOffered(localTime(2027, 3, 1, 0, 5), localTime(2027, 3, 1, 23, 55)));
    EXPECT_TRUE(tweetGiftOffered(localTime(2027, 3, 1, 23, 55), localTime(2027, 3, 2, 0, 5)));
    EXPECT_TRUE(tweetGiftOffered(localTime(2026, 12, 31, 12, 0), localTime(2027, 12, 31, 12, 0)));
    const double now = localTime(2027, 3, 2, 9, 0);
    EXPECT_TRUE(tweetGiftOffered(now - 86400, now));
}

class TwitterGiftTest : public testing::PopupTest {
protected:
    TwitterGiftTest() {
        // A picture is posted only if it exists in the resource directory, so a file of that name
        // is created first. Its three bytes are no real image; the tests look only at the path.
        std::ofstream(globals().resourceDirectory + "/tw1.png") << "png";
        network.tables["json_twitterinfo"] =
            plat::Json::array({{{"tweet", "한글 트윗"}, {"tweet_eng", "English tweet"}, {"image", "tw1.png"}}});
        context.ga().reset();
        context.ga().enterScene("village/");
        screenKey = globals().backKeys.push(BackHandler([this] { ++villageBacks; }));
        gift.initialize();
        gift.show();
    }
    // randomBox is handed over as the follow-up, which runs when the thank-you popup is confirmed
    // and not when the post succeeds.
    void pressTweet() {
        gift.twitter([this] { gift.randomBox(); });
    }

    plat::FakeSocialPost social;
    std::shared_ptr<RecordingBoxOpening> overlay = std::make_shared<RecordingBoxOpening>(context);
    // The factory returns the fixture's own overlay, so the test can inspect and close the very
    // object that the gift opened.
    TwitterGift gift{context, network, ui, &social, [this] { return overlay; }};
    int villageBacks = 0;
    BackKeyScope screenKey;
};

TEST_F(TwitterGiftTest, RememberedSignInPostsThanksAndOpensTheGoldBox) {
    EXPECT_EQ(context.ga().getCurrentScene(), "village/social/");
    EXPECT_EQ(gift.balloon().tail(), "left_right");
    pressTweet();
    // The button stays disabled from the press until the post is answered, which keeps a second
    // tweet from starting meanwhile.
    EXPECT_FALSE(gift.twitterButton().isEnabled());
    social.answerSignIn(true);
    ASSERT_EQ(social.posts.size(), 1u);
    EXPECT_EQ(social.posts[0].text, "한글 트윗");
    EXPECT_EQ(social.posts[0].imagePath, globals().resourceDirectory + "/tw1.png");
    social.answerPost(true);
    EXPECT_TRUE(gift.twitterButton().isEnabled());
    EXPECT_EQ(ui.events, (std::vector<std::string>{"showBusy", "hideBusy", "popup 바로 선물을 줄게!"}));
    ui.pressOk();
    EXPECT_EQ(network.calls, (std::vector<std::string>{"randomBox_twitter"}));
    network.answer(plat::Json::array({"e1", "e2"}));
    EXPECT_EQ(gift.gachaPopup(), overlay.get());
    EXPECT_EQ(overlay->skin, "goldslotbox");
    EXPECT_EQ(overlay->ids, plat::Json::array({"e1", "e2"}));
    // The gift stays visible under the overlay. Only the overlay's close callback hides it and
    // restores the scene and the back key.
    EXPECT_TRUE(gift.display_obj()->isVisible());
    overlay->close();
    EXPECT_FALSE(gift.display_obj()->isVisible());
    EXPECT_EQ(context.ga().getCurrentScene(), "village/");
    BackHandler(globals().backKeys.top()).action()();
    EXPECT_EQ(villageBacks, 1);
}

TEST_F(TwitterGiftTest, EnglishPostsTheEnglishText) {
    gateway.language = kLanguageEnglish;
    pressTweet();
    social.answerSignIn(true);
    EXPECT_EQ(social.posts.at(0).text, "English tweet");
}

TEST_F(TwitterGiftTest, FailedPostAsksToRetryAndARetryLeadsToTheGift) {
    pressTweet();
    social.answerSignIn(true);
    social.answerPost(false, "refused");
    EXPECT_EQ(ui.events.back(), "yesno 다시 한번 시도해 볼래?");
    EXPECT_EQ(ui.shown.back().subject, "세상에 알리기 실패!");
    ui.pressOk();  // Yes
    // Yes starts the whole sequence again, sign-in included. The failed attempt asked for no gift,
    // so the single randomBox_twitter call below belongs to the retry.
    social.answerSignIn(true);
    social.answerPost(true);
    ui.pressOk();
    EXPECT_EQ(network.calls, (std::vector<std::string>{"randomBox_twitter"}));
}

TEST_F(TwitterGiftTest, NoLeavesThePopupOpenWithTheButtonEnabled) {
    pressTweet();
    social.answerSignIn(false, "cancelled");
    EXPECT_EQ(ui.events, (std::vector<std::string>{"showBusy", "hideBusy", "yesno 다시 한번 시도해 볼래?"}));
    // An open question still counts as a tweet in progress; the button comes back only with the
    // answer No.
    EXPECT_FALSE(gift.twitterButton().isEnabled());
    ui.pressNo();
    EXPECT_TRUE(gift.twitterButton().isEnabled());
    EXPECT_TRUE(gift.display_obj()->isVisible());
    EXPECT_TRUE(network.calls.empty());
}

TEST_F(TwitterGiftTest, APictureNameThatIsNotABareShippedFileIsNeverPosted) {
    // Three names carry a path, one names a file that does not exist and one is empty. The sign-in
    // succeeds each time, so it is the picture that stops the post, and the player gets the usual
    // retry question.
    for (const char* image : {"../../etc/passwd", "/etc/passwd", "sub/tw1.png", "missing.png", ""}) {
        network.tables["json_twitterinfo"][0]["image"] = image;
        TwitterGift other{context, network, ui, &social,
                          [this] { return std::make_shared<RecordingBoxOpening>(context); }};
        other.initialize();
        ui.events.clear();
        // The follow-up may be empty here because no post succeeds and it is not reached.
        other.twitter({});
        social.answerSignIn(true);
        EXPECT_TRUE(social.posts.empty()) << image;
        EXPECT_EQ(ui.events.back(), "yesno 다시 한번 시도해 볼래?") << image;
        other.removeAll();
    }
}

TEST_F(TwitterGiftTest, WithoutASocialServiceTheSignInFailsAtOnceAndNoTakesItBack) {
    TwitterGift bare{context, network, ui, nullptr, [this] { return std::make_shared<RecordingBoxOpening>(context); }};
    bare.initialize();
    ui.events.clear();
    bare.twitter({});
    // No answerSignIn is needed: with a null service the failure arrives within the call to
    // twitter, and busy is still shown and hidden in pairs.
    EXPECT_EQ(ui.events, (std::vector<std::string>{"showBusy", "hideBusy", "yesno 다시 한번 시도해 볼래?"}));
    ui.pressNo();
    EXPECT_TRUE(bare.twitterButton().isEnabled());
    EXPECT_TRUE(network.calls.empty());
    bare.removeAll();
}

TEST_F(TwitterGiftTest, BookButtonGoesToTheShopWithoutAGift) {
    gift.book();
    EXPECT_FALSE(gift.display_obj()->isVisible());
    EXPECT_EQ(ui.events, (std::vector<std::string>{"gotoScene scene.equipshopscene.equipshopscene"}));
    EXPECT_TRUE(network.calls.empty());
}

}  // namespace
}  // namespace ov

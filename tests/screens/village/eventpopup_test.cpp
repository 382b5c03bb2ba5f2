/*
 * Checks the village's banner window: which banners come up, in what order, and what closing them
 * leaves behind. open() puts a banner list into the gateway's box and builds a new popup on it,
 * which shows the first banner that is due. Closing moves on to the next due one, and closing the
 * last hides the window. Banners are numbered from 1 in list order, and skipped ones keep their
 * numbers. The switched-off marks live in the box and not in the popup, so they carry over from
 * one open() to the next.
 */
#include "screens/village/eventpopup.h"

#include <ctime>
#include <fstream>

#include "platform/render/png.h"
#include "tests/screens/screens_fixture.h"

namespace ov::test {
namespace {

using plat::Json;

// Local time as the banners write it, `days` from the gateway's now.
std::string stamp(double seconds) {
    // The seconds are lost in the text, so a stamp can lie up to a minute early. The banners here
    // start and end at least a day from now, which keeps that from mattering.
    const std::time_t t = static_cast<std::time_t>(seconds);
    std::tm tm{};
    localtime_r(&t, &tm);
    char text[32];
    std::strftime(text, sizeof text, "%Y/%m/%d %H:%M", &tm);
    return text;
}

TEST(EventTime, ReadsOnlyTheBannerForm) {
    std::tm tm{};
    // std::tm counts years from 1900 and months from 0, so 11 is December. The -1 below lets
    // mktime work out daylight saving itself.
    tm.tm_year = 2016 - 1900;
    tm.tm_mon = 11;
    tm.tm_mday = 1;
    tm.tm_hour = 9;
    tm.tm_isdst = -1;
    EXPECT_EQ(eventTime("2016/12/01 09:00"), static_cast<double>(std::mktime(&tm)));
    // Day and hour may have one digit, but separators, spacing and length are strict, as the list
    // below shows.
    EXPECT_EQ(eventTime("2016/12/1 9:00"), static_cast<double>(std::mktime(&tm)));
    for (const char* bad : {"", "2016-12-01 09:00", "2016/12/01", "2016/12/01 09:00:00", "2016/12/01  09:00",
                            "2016/12/01 09:0x", " 2016/12/01 09:00", "2016/12/01 09:00 ", "tomorrow"})
        EXPECT_EQ(eventTime(bad), std::nullopt) << bad;
}

class EventPopupTest : public ScreensTest {
protected:
    EventPopupTest() : ScreensTest(Json{{"resourceServerUrl", "http://files.test/"}}) { loadPlayer(); }
    ~EventPopupTest() override {
        // A test may end before it has opened a popup.
        if (popup) popup->removeAll();
    }

    Json banner(const std::string& image, double startDays, double endDays, const std::string& url = "") {
        const double now = net->getCurrentTime();
        return {{"imagefile", image},
                {"url", url},
                {"start", stamp(now + startDays * 86400)},
                {"end", stamp(now + endDays * 86400)}};
    }
    void open(const Json& banners) {
        net->setBox("eventpopup", banners);
        // The old popup leaves the stage before its pointer is replaced; the box is not cleared.
        if (popup) popup->removeAll();
        popup = std::make_unique<EventPopup>(*context, *net);
        popup->initialize();
        popup->show();
    }
    bool windowShown() const { return popup->display_obj()->isVisible(); }

    std::unique_ptr<EventPopup> popup;
};

TEST_F(EventPopupTest, ShowsOnlyTheBannersThatAreDue) {
    open(Json::array({banner("over.png", -3, -1), banner("due.png", -1, 1, "https://ostravine.example/event"),
                      banner("soon.png", 1, 3), banner("due2.png", -1, 1)}));
    EXPECT_EQ(popup->currentEvent(), 2) << "the first is over";
    EXPECT_TRUE(windowShown());
    EXPECT_TRUE(shown(popup->detailButton()));
    popup->onDetail();
    EXPECT_EQ(rt.device().recordedCalls().back(), "openURL https://ostravine.example/event");
    tap(popup->closeButton());
    EXPECT_EQ(popup->currentEvent(), 4) << "the third is still to come";
    EXPECT_TRUE(windowShown());
    EXPECT_FALSE(shown(popup->detailButton())) << "no link";
    popup->onX();
    EXPECT_FALSE(windowShown());
}

TEST_F(EventPopupTest, NothingDueShowsNothing) {
    open(Json::array({banner("over.png", -3, -1), banner("soon.png", 1, 3)}));
    EXPECT_FALSE(windowShown());
    open(Json::array());
    EXPECT_FALSE(windowShown());
    // The end lies far ahead, so only the unreadable start can keep this banner away.
    open(Json::array({{{"imagefile", "a.png"}, {"url", ""}, {"start", "soon"}, {"end", "2099/01/01 00:00"}}}));
    EXPECT_FALSE(windowShown()) << "a time in another form is not due";
}

TEST_F(EventPopupTest, ABannerSwitchedOffStaysOffForTheDay) {
    const Json banners = Json::array({banner("a.png", -1, 3), banner("b.png", -1, 3), banner("c.png", -1, 3)});
    open(banners);
    popup->onX();
    EXPECT_EQ(popup->currentEvent(), 2);
    // The toggle only marks the banner; it is still showing until onX() closes it and moves on.
    tap(popup->notSeeButton());
    EXPECT_TRUE(popup->notSeeOn());
    popup->onX();
    EXPECT_FALSE(popup->notSeeOn()) << "the toggle is set off for the next banner";
    popup->onX();
    ASSERT_TRUE(net->getBox().get(EventPopup::kBoxKey));
    EXPECT_EQ((*net->getBox().get(EventPopup::kBoxKey))["2"], true);

    open(banners);  // the same day
    popup->onX();
    EXPECT_EQ(popup->currentEvent(), 3) << "banner 2 is skipped";

    Json marks = *net->getBox().get(EventPopup::kBoxKey);
    // Moves the saved day back by one instead of moving the clock. Mark "2" is still true in the
    // box, so the banner can only return because the marks are from another day.
    marks["savedTime"] = net->getCurrentTime() - 86400;
    net->setBox(EventPopup::kBoxKey, marks);
    open(banners);  // the next local day
    popup->onX();
    EXPECT_EQ(popup->currentEvent(), 2) << "banner 2 shows again";
}

TEST_F(EventPopupTest, TappingTheToggleTwiceLeavesTheBannerDue) {
    const Json banners = Json::array({banner("a.png", -1, 3)});
    open(banners);
    tap(popup->notSeeButton());
    tap(popup->notSeeButton());
    popup->onX();
    open(banners);
    EXPECT_TRUE(windowShown());
    // Switching back stores false and does not remove the entry, so a reader has to check the
    // value and not just the key.
    EXPECT_EQ((*net->getBox().get(EventPopup::kBoxKey))["1"], false);
}

TEST_F(EventPopupTest, PicturesLoadFromTheBannerAddressAndBadNamesAreRefused) {
    open(Json::array({banner("../up.png", -1, 1), banner("/etc/abs.png", -1, 1), banner("a/b.png", -1, 1),
                      banner("a\\b.png", -1, 1), banner("ok.png", -1, 1), banner("broken.png", -1, 1)}));
    // Names with a slash or a backslash are never requested, which leaves banners 5 and 6 of the
    // six.
    ASSERT_EQ(http.sent.size(), 2u) << "only the bare names are asked for";
    EXPECT_EQ(http.sent[0].request.url.rfind("http://files.test/ok.png?a=", 0), 0u) << http.sent[0].request.url;
    EXPECT_EQ(http.sent[1].request.url.rfind("http://files.test/broken.png?a=", 0), 0u);
    const std::string png = rt.device().temporaryDirectory() + "/sample.png";
    // A real picture, because the popup has to decode it: 40 x 30 pixels with 4 bytes each, 4800
    // bytes.
    plat::writePng(png, std::vector<std::uint8_t>(4 * 40 * 30, 200), 40, 30);
    std::ifstream in(png, std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(in)), {});
    http.answerDownload(http.sent[0].id, bytes);
    http.fail(http.sent[1].id);
    frames();
    EXPECT_EQ(popup->image(1), nullptr);
    ASSERT_NE(popup->image(5), nullptr);
    EXPECT_EQ(popup->image(6), nullptr);
    EXPECT_TRUE(windowShown()) << "a banner without its picture still shows its frame";
    // Four closes lead from banner 1 to banner 5, since those without a picture still take their
    // turn.
    for (int i = 0; i < 4; ++i) popup->onX();
    EXPECT_EQ(popup->currentEvent(), 5);
    EXPECT_TRUE(popup->image(5)->isVisible());
    popup->onX();
    // Banner 6 has no picture of its own, so the previous one must be hidden or it would stay in
    // the frame.
    EXPECT_FALSE(popup->image(5)->isVisible());
    EXPECT_TRUE(windowShown());
}

TEST_F(EventPopupTest, OnlyWebLinksOpen) {
    open(Json::array({banner("a.png", -1, 1, "javascript:alert(1)")}));
    EXPECT_TRUE(shown(popup->detailButton()));
    const std::size_t calls = rt.device().recordedCalls().size();
    // The link is not empty, so the button shows, but pressing it must not reach the device.
    popup->onDetail();
    EXPECT_EQ(rt.device().recordedCalls().size(), calls);
}

}  // namespace
}  // namespace ov::test

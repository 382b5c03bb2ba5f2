// The data-table cache: fetched by file name, side by side, saved once.

#include <gtest/gtest.h>

#include "tests/online/online_fixture.h"

namespace ov::test {
namespace {

using plat::Json;
using Shown = std::vector<std::string>;

// Plays the backend and the file host for a refresh of the data tables. A refresh first asks for
// the attributes; a value built by file() names a table's current file, and the table is
// downloaded if that name differs from the stored hash or the stored data is empty. Other
// attributes are stored as they come. Once the last download is in, the box is saved and the
// callback runs. SetUp saves a starting box, so saved(), which opens the file afresh, can tell the
// disk from memory.
Json file(const std::string& name) {
    return {{"__type", "File"}, {"name", name}, {"url", "http://files.test/tables/" + name}};
}

class TableCacheTest : public OnlineTest {
protected:
    void SetUp() override {
        net->setBox("json_stageinfo", {{"hash", "stageinfo_1.json"}, {"data", {{{"stageID", 1}}}}});
        // This table has a hash but no rows, so it is fetched even when the file name has not
        // changed.
        net->setBox("json_enemydb", {{"hash", "enemydb_1.json"}, {"data", Json::array()}});
        net->saveBox();
    }
    // Only the mode "show" puts the busy overlay up; the default refresh shows nothing.
    void refresh(const std::string& mode = "") {
        net->cloud().getDataInfos(
            owner, [this](const Json&) { ++callbacks; }, mode);
    }
    // The box as it is on disk.
    std::optional<Json> saved(const std::string& key) { return plat::Box(net->getBox().path()).get(key); }
    // The index counts all requests sent, so 0 is the attributes call and downloads start at 1.
    // The frame lets the answer be delivered.
    void answerDownload(std::size_t index, const std::string& body, long status = 200) {
        http.answer(http.sent[index].id, body, status);
        rt.app().advanceFrames(1);
    }
    int callbacks = 0;
};

// The name equals the stored hash, so no download follows. The empty json_enemydb is not fetched
// either, because the reply does not mention it.
TEST_F(TableCacheTest, NothingToFetchCallsBackAfterTheReplyWithTheOverlayHiddenFirst) {
    // The check runs at the moment the overlay is hidden, which fixes the order: hide first, then
    // call back.
    ui.onHide = [this] { EXPECT_EQ(callbacks, 0); };
    refresh("show");
    answerResult({{"attributes", {{"json_stageinfo", file("stageinfo_1.json")}, {"adventopenno", 0}}}});
    EXPECT_EQ(http.sent.size(), 1u);
    EXPECT_EQ(callbacks, 1);
    EXPECT_EQ(ui.shown, (Shown{"showBusy", "hideBusy"}));
    EXPECT_EQ(saved("adventopenno"), 0);
}

TEST_F(TableCacheTest, WithoutShowTheRefreshIsSilent) {
    refresh();
    answerResult({{"attributes", Json::object()}});
    EXPECT_TRUE(ui.shown.empty());
    EXPECT_EQ(callbacks, 1);
}

// An attribute that is not a file replaces the stored value, even when the new one is 0 or an
// empty array.
TEST_F(TableCacheTest, PlainAttributesOverwriteTheStoredValue) {
    net->setBox("adventopenno", 1);
    refresh();
    answerResult({{"attributes", {{"adventopenno", 0}, {"eventpopup", Json::array()}}}});
    EXPECT_EQ(net->boxes().getAdventOpenNo(), 0);
    EXPECT_EQ(net->getBox().get("eventpopup"), Json::array());
}

// The first table has a new file name, the second an old name but no stored rows; with the
// attributes call that makes 3 requests.
TEST_F(TableCacheTest, ChangedAndEmptyTablesAreFetchedSideBySideAndSavedOnce) {
    refresh();
    answerResult(
        {{"attributes", {{"json_stageinfo", file("stageinfo_2.json")}, {"json_enemydb", file("enemydb_1.json")}}}});
    ASSERT_EQ(http.sent.size(), 3u);  // both downloads are out before either answers
    for (std::size_t i : {1u, 2u}) {
        const plat::HttpRequest& request = http.sent[i].request;
        EXPECT_EQ(request.method, "GET");
        EXPECT_TRUE(request.headers.empty());
        EXPECT_EQ(request.timeoutSeconds, 10000);
    }
    // The order of the two downloads is left open, so the address tells them apart. Their indexes
    // are 1 and 2, hence 3 - stage for the other.
    std::size_t stage = http.sent[1].request.url.find("stageinfo") != std::string::npos ? 1 : 2;
    std::size_t enemy = 3 - stage;
    answerDownload(stage, R"([{"stageID": 2}])");
    EXPECT_EQ(callbacks, 0);
    EXPECT_EQ(saved("json_stageinfo")->at("hash"), "stageinfo_1.json");  // not saved yet
    answerDownload(enemy, R"([{"enemyNo": 1}])");
    EXPECT_EQ(callbacks, 1);
    EXPECT_EQ(saved("json_stageinfo"), (Json{{"hash", "stageinfo_2.json"}, {"data", {{{"stageID", 2}}}}}));
    EXPECT_EQ(saved("json_enemydb")->at("data").size(), 1u);
}

// A broken connection, a 404 and a body that does not parse all end alike: no callback, the
// overlay left up, the old entry still on disk, and a restart once the alert is pressed.
TEST_F(TableCacheTest, AFailedDownloadEndsLikeATransportFailureAndKeepsTheOldEntry) {
    struct Case {
        std::string what;
        std::function<void(plat::FakeHttpClient&, plat::HttpRequestId)> fail;
    };
    for (const Case& c : {Case{"transport", [](auto&h, auto id) { h.fail(id); }},
                          Case{"404", [](auto&h, auto id) { h.answer(id, "not found", 404); }},
                          Case{"not json", [](auto&h, auto id) { h.answer(id, "<html>", 200); }}}) {
        SCOPED_TRACE(c.what);
        ui.shown.clear();
        callbacks = 0;
        refresh("show");
        answerResult({{"attributes", {{"json_stageinfo", file("stageinfo_2.json")}}}});
        // Requests pile up over the cases, so the download is taken as the latest one and not by a
        // fixed index.
        c.fail(http, last().id);
        rt.app().advanceFrames(1);
        EXPECT_EQ(callbacks, 0);
        EXPECT_EQ(ui.shown.back(),
                  "alert:Failed to communicate with the server|Please check the network status.|Retry");
        EXPECT_FALSE(ui.has("hideBusy"));
        EXPECT_EQ(saved("json_stageinfo")->at("hash"), "stageinfo_1.json");
        ui.pressAlert();
        EXPECT_EQ(ui.shown.back(), "restart");
    }
    // The next refresh asks for the table again.
    std::size_t before = http.sent.size();
    refresh();
    answerResult({{"attributes", {{"json_stageinfo", file("stageinfo_2.json")}}}});
    // One attributes call and one download: the failures did not store the new name as the hash,
    // or the table would now pass as current.
    EXPECT_EQ(http.sent.size(), before + 2);
}

// An error answer to the attributes call is repeated on pressing the alert, where a failed
// download restarts. The overlay stays until the repeat succeeds, and the callback runs once.
TEST_F(TableCacheTest, ABackendErrorRepeatsTheRefreshWithTheOverlayStillUp) {
    refresh("show");
    answer(R"({"code": 1, "error": "busy"})", 500);
    EXPECT_EQ(ui.shown, (Shown{"showBusy", "alert:error|busy|OK"}));
    ui.pressAlert();
    EXPECT_EQ(http.sent.size(), 2u);
    answerResult({{"attributes", Json::object()}});
    EXPECT_EQ(callbacks, 1);
    EXPECT_EQ(ui.shown.back(), "hideBusy");
}

// An unknown table reads as an empty array and not as null, so callers can loop over it.
TEST_F(TableCacheTest, TableRowsReadTheStoredData) {
    EXPECT_EQ(net->tableRows("json_stageinfo"), Json::parse(R"([{"stageID": 1}])"));
    EXPECT_EQ(net->tableRows("json_nothing"), Json::array());
}

}  // namespace
}  // namespace ov::test

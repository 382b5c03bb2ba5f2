/*
 * Checks the records that remotelog builds from a game call and the request that carries them.
 * buildRecord joins the call's name and params with what the runtime, the shared record and the
 * gateway know at that moment, so the tests change those sources first and compare the JSON after.
 * The last test sends through a fake HTTP client, so nothing reaches a network.
 */
#include <gtest/gtest.h>

#include "core/globals.h"
#include "core/services/log.h"
#include "tests/core/fake_gateway.h"
#include "platform/net/fake_http_client.h"
#include "tests/support/shared_record.h"

namespace ov {
namespace {

using plat::Json;

plat::Settings logSettings() {
    return plat::Settings(Json{
        {"remoteLog", {{"endpoint", "http://127.0.0.1:9/log"}, {"token", "00000000-1111-2222-3333-444444444444"}}}});
}

class RemoteLog : public ::testing::Test {
protected:
    void SetUp() override { resetGlobals(); }
    plat::TestRuntime runtime{logSettings()};
    testing::FakeGateway gateway{runtime};
    // Refers to the shared record and does not copy it: SERVER_TARGET, set by a test after this is
    // built, still shows up in the record.
    remotelog::LogSources sources{runtime, globals(), &gateway};
};

TEST_F(RemoteLog, BeforeLogInTheRecordCarriesOnlyWhatIsKnown) {
    Json record = remotelog::buildRecord(sources, {{"name", "openMail"}, {"params", Json::array()}});
    EXPECT_EQ(record, Json::parse(R"({
      "name": "openMail", "params": [],
      "deviceMetaData": {"gameName": "Ostravine", "gameVersion": "1.45", "deviceOS": "desktop"},
      "metaData": {"character": 20001, "version": "v1.45"},
      "assets": {}
    })"));
}

TEST_F(RemoteLog, AfterLogInThePlayerAndCurrenciesAreAdded) {
    gateway.logIn();
    gateway.hero = 20003;
    globals().SERVER_TARGET = "prod";
    Json record =
        remotelog::buildRecord(sources, {{"name", "startGame"}, {"params", {{"stageId", 1101}, {"version", 40}}}});
    // The numeric stageId 1101 leaves as the string "1101", while version stays a number.
    EXPECT_EQ(record["params"], Json::parse(R"({"stageId": "1101", "version": 40})"));
    EXPECT_EQ(record["metaData"],
              Json::parse(R"({"userId": "u1", "character": 20003, "targetServer": "prod", "version": "v1.45"})"));
    EXPECT_EQ(record["assets"],
              Json::parse(R"({"dia": 120, "fate": 30, "gold": 5000, "e_stone": 7, "skillPoint": 3})"));
}

TEST_F(RemoteLog, ReceiptsAndCouponNumbersNeverLeave) {
    Json cash = remotelog::buildRecord(
        sources, {{"name", "cashPurchase"}, {"params", {{"productId", 3}, {"receipt", "SECRET"}}}});
    EXPECT_EQ(cash["params"], Json::parse(R"({"productId": 3})"));
    Json coupon = remotelog::buildRecord(
        sources, {{"name", "getCoupon"}, {"params", {{"couponNum", "ABCD-1234"}, {"version", 40}}}});
    EXPECT_EQ(coupon["params"], Json::parse(R"({"version": 40})"));
}

TEST_F(RemoteLog, PostsOneRecordToTheInputPathAndIgnoresFailures) {
    plat::FakeHttpClient http(runtime.app());
    runtime.setHttp(&http);
    remotelog::log(sources, {{"name", "rebirth"}});
    // A value that is not an object is dropped without a request, which is why one request is
    // expected after two calls.
    remotelog::log(sources, Json("not a record"));
    ASSERT_EQ(http.sent.size(), 1u);
    const plat::HttpRequest& sent = http.sent[0].request;
    EXPECT_EQ(sent.method, "POST");
    // The endpoint, then /inputs/, the token from the settings, and the fixed tag path.
    EXPECT_EQ(sent.url, "http://127.0.0.1:9/log/inputs/00000000-1111-2222-3333-444444444444/tag/http/");
    EXPECT_EQ(Json::parse(sent.body)["name"], "rebirth");
    http.fail(http.sent[0].id);
    runtime.app().advanceFrames(1);
    // The client is a local and goes before the fixture's runtime, so it is detached first.
    runtime.setHttp(nullptr);
}

}  // namespace
}  // namespace ov

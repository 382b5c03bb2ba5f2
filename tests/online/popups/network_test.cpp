/*
 * Drives the network client against a fake HTTP client, so no request leaves the process. Each
 * request can be read in http.sent as soon as the call returns. A reply or failure is queued by
 * request id, and the tests look at its effect after advancing the app by one frame.
 */
#include "online/popups/network.h"

#include "core/console.h"
#include "platform/net/fake_http_client.h"
#include "platform/settings/settings.h"
#include "tests/online/popups/popup_fakes.h"

namespace ov {
namespace {

class NetworkTest : public testing::PopupTest {
protected:
    NetworkTest() {
        plat::Settings settings(plat::Json{
            {"devServer", {{"url", "http://127.0.0.1:9"}, {"nickName", "tester"}, {"userKey", "12345678901234"}}}});
        client.initialize(settings, http);
    }
    // Declared before client so that it is built first and outlives the client that sends through
    // it.
    plat::FakeHttpClient http{runtime.app()};
    Network client;
};

TEST_F(NetworkTest, RequestsPostJsonToTheLoginPaths) {
    client.ReqCheckVersion();
    client.ReqLoginProcessor();
    ASSERT_EQ(http.sent.size(), 2u);
    EXPECT_EQ(http.sent[0].request.method, "POST");
    EXPECT_EQ(http.sent[0].request.url, "http://127.0.0.1:9/Login/ReqCheckVersion");
    EXPECT_EQ(http.sent[0].request.headers.at("Content-Type"), "application/json");
    EXPECT_EQ(plat::Json::parse(http.sent[0].request.body), (plat::Json{{"Version", "1.0.0"}}));
    EXPECT_EQ(plat::Json::parse(http.sent[1].request.body),
              (plat::Json{{"NickName", "tester"}, {"UserKey", "12345678901234"}, {"UserKeyType", 1}}));
}

TEST_F(NetworkTest, AccountRepliesKeepTheUidAndUserInfoSendsIt) {
    client.ReqCreateUserProcessor();
    http.answer(http.last().id, R"({"Result":"OK","UID":42})");
    runtime.app().advanceFrames(1);
    // The UID is kept as a JSON value, so the number 42 from the reply goes back out as a number
    // in the next body.
    EXPECT_EQ(client.UID(), plat::Json(42));
    client.ReqUserInfoProcessor();
    EXPECT_EQ(http.last().request.url, "http://127.0.0.1:9/Login/ReqUserInfoProcessor");
    EXPECT_EQ(plat::Json::parse(http.last().request.body), (plat::Json{{"UID", 42}}));
}

TEST_F(NetworkTest, TransportFailuresOnlyPrintAndNeverTheKey) {
    std::vector<std::string> printed;
    setConsoleSink([&](const std::string& line) { printed.push_back(line); });
    client.ReqLoginProcessor();
    http.fail(http.last().id, "refused");
    runtime.app().advanceFrames(1);
    // The sink captures printed by reference, so it must be replaced before that vector goes out
    // of scope.
    setConsoleSink({});
    EXPECT_FALSE(client.UID());
    // Without this check the loop below would pass on an empty list. The later count of one
    // request shows that a failure sends nothing again.
    ASSERT_FALSE(printed.empty());
    for (const auto& line : printed) EXPECT_EQ(line.find("12345678901234"), std::string::npos);
    EXPECT_EQ(http.sent.size(), 1u);
}

}  // namespace
}  // namespace ov

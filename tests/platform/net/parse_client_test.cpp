/*
 * Checks ParseClient against a fake HTTP client, without a network: the tests read the recorded
 * request to see what would be sent, then feed in an answer or a failure. Answers reach the
 * callback when the app advances a frame, so a test has to step the runtime before it looks at the
 * reply. The fixture's shared callback stores the latest reply for this.
 */
#include "platform/net/parse_client.h"

#include <gtest/gtest.h>

#include "platform/net/fake_http_client.h"
#include "platform/runtime/runtime.h"

namespace plat {
namespace {

class ParseClientTest : public ::testing::Test {
protected:
    ParseClientTest() { client.init({"app", std::nullopt, "http://b/parse/", 30}); }

    // Answers the newest request and steps one frame to deliver it. The result is whatever the
    // shared callback stored last, so the request must have been sent with keep; otherwise an
    // earlier or empty reply comes back.
    ParseResponse answerLast(const std::string& body, long status = 200) {
        http.answer(http.last().id, body, status);
        rt.app().advanceFrames(1);
        return reply;
    }

    TestRuntime rt;
    // The client is built on this fake and the fake on the runtime's app, so the three must be
    // declared in this order; they are destroyed in reverse.
    FakeHttpClient http{rt.app()};
    ParseClient client{http};
    ParseResponse reply;
    ParseCallback keep = [this](const ParseResponse& r) { reply = r; };
};

TEST_F(ParseClientTest, TheGlobalSetSendsNoRestKey) {
    client.run("getUser_client", Json{{"version", 40}}, keep);
    const HttpHeaders& headers = http.last().request.headers;
    EXPECT_EQ(headers.count("X-Parse-REST-API-Key"), 0u);
    EXPECT_EQ(headers.at("X-Parse-Application-Id"), "app");
    EXPECT_EQ(headers.at("X-Parse-Revocable-Session"), "1");
}

TEST_F(ParseClientTest, LogInCredentialsAreEscapedInTheQuery) {
    client.loginUser(Json{{"password", "p&w=1 ü"}, {"username", "dev/1"}}, keep);
    // The two UTF-8 bytes of the last password letter are escaped one by one as %C3%BC, and the
    // space becomes %20, not a plus sign.
    EXPECT_EQ(http.last().request.url, "http://b/parse/login?password=p%26w%3D1%20%C3%BC&username=dev%2F1");
    EXPECT_EQ(http.last().request.method, "GET");
}

TEST_F(ParseClientTest, ReplyRecordCarriesTheBackendsErrorAndCode) {
    client.run("startGame", Json{{"version", 40}}, keep);
    answerLast(R"({"code": 141, "error": "no fate"})", 400);
    // A status of 400 with a readable body is a backend error, not a network error: both the error
    // text and the code come from the body.
    EXPECT_EQ(reply.toJson(), (Json{{"name", "parseResponse"}, {"requestType", "functions"}, {"networkError", false},
                                    {"httpStatusCode", 400}, {"error", "no fate"}, {"code", 141}}));
}

TEST_F(ParseClientTest, TransportFailureIsANetworkError) {
    client.run("startGame", Json{{"version", 40}}, keep);
    http.fail(http.last().id);
    rt.app().advanceFrames(1);
    EXPECT_TRUE(reply.networkError);
    EXPECT_FALSE(reply.response.has_value());
}

TEST_F(ParseClientTest, UserUpdateNeedsASessionToken) {
    // Without a session the call throws at once; the same call goes through after the log-in reply
    // below has brought a token.
    EXPECT_THROW(client.updateUser("u1", Json{{"facebook", nullptr}}, keep), ScriptError);
    client.loginUser(Json{{"username", "u"}, {"password", "p"}}, keep);
    answerLast(R"({"objectId": "u1", "sessionToken": "r:t"})");
    client.updateUser("u1", Json{{"facebook", nullptr}}, keep);
    EXPECT_EQ(http.last().request.method, "PUT");
    EXPECT_EQ(http.last().request.url, "http://b/parse/users/u1");
    EXPECT_EQ(http.last().request.headers.at("X-Parse-Session-Token"), "r:t");
    client.clearSessionToken();
    EXPECT_FALSE(client.hasSessionToken());
}

TEST_F(ParseClientTest, ADestroyedClientHearsNothingMore) {
    auto shortLived = std::make_unique<ParseClient>(http);
    bool heard = false;
    shortLived->run("getUser_client", Json::object(), [&](const ParseResponse&) { heard = true; });
    HttpRequestId id = http.last().id;
    // The client goes away while its request is still open. The callback writes to a local through
    // a reference, and the answer that follows must not reach it.
    shortLived.reset();
    http.answer(id, R"({"result": 1})");
    rt.app().advanceFrames(1);
    EXPECT_FALSE(heard);
}

TEST(ParseClient, TimestampsAreUtcIsoText) {
    EXPECT_EQ(ParseClient::timestampToISODate(0), "1970-01-01T00:00:00Z");
    EXPECT_EQ(ParseClient::timestampToISODate(1700000000), "2023-11-14T22:13:20Z");
}

}  // namespace
}  // namespace plat

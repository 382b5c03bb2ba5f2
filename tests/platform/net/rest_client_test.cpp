// The backend REST client on the recording fake: what goes on the wire and
// how each answer reads back.

#include "platform/net/rest_client.h"

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <vector>

#include "platform/net/fake_http_client.h"
#include "platform/net/url_encoding.h"
#include "platform/runtime/runtime.h"

namespace plat {
namespace {

// Runs the client on the recording fake: a test sends a call, reads the recorded request, and
// where the reply matters answers it and steps a frame.
class RestClientTest : public ::testing::Test {
protected:
    // This endpoint ends in a slash and the one in ASetWithoutRestKeySendsNoKeyHeader does not;
    // both must give addresses with a single slash before "functions".
    RestClientTest() { rest.init({"APPID", "RESTKEY", "http://backend/parse/"}); }

    // Sends a log-in and answers it with body.
    void logIn(const std::string& body) {
        // The callback is empty because the tests that use this look at the token the client
        // keeps, not at the reply.
        rest.loginUser(owner, {{"username", "u"}, {"password", "p"}}, [](const RestReply&) {});
        http.answer(http.last().id, body);
        runtime.app().advanceFrames(1);
    }

    TestRuntime runtime;
    FakeHttpClient http{runtime.app()};
    RestClient rest{http};
    LifeToken owner;  // asks for every reply
};

TEST_F(RestClientTest, CloudFunctionPostsTheParametersWithTheApplicationHeaders) {
    rest.run(owner, "getUser", {{"version", 40}}, [](const RestReply&) {});
    const HttpRequest& sent = http.last().request;
    EXPECT_EQ(sent.method, "POST");
    EXPECT_EQ(sent.url, "http://backend/parse/functions/getUser");
    EXPECT_EQ(sent.body, R"({"version":40})");
    // Compares the whole header map, so an extra header fails the test just as a missing one does.
    EXPECT_EQ(sent.headers, (HttpHeaders{{"X-Parse-Application-Id", "APPID"},
                                         {"X-Parse-REST-API-Key", "RESTKEY"},
                                         {"X-Parse-Revocable-Session", "1"},
                                         {"Content-Type", "application/json"}}));
}

TEST_F(RestClientTest, ASetWithoutRestKeySendsNoKeyHeader) {
    // Configures the client a second time, over the fixture's values. An empty key means no key
    // header at all, not a header with an empty value.
    rest.init({"0b6f4a52-3c1e-4c8e-9d1a-2f3b4c5d6e7f", "", "http://global/parse"});
    rest.run(owner, "getServerVersion", {{"version", 40}}, [](const RestReply&) {});
    EXPECT_EQ(http.last().request.url, "http://global/parse/functions/getServerVersion");
    EXPECT_EQ(http.last().request.headers.count("X-Parse-REST-API-Key"), 0u);
}

TEST_F(RestClientTest, EveryRequestCarriesTheConfiguredTimeOut) {
    rest.run(owner, "getUser", {{"version", 40}}, [](const RestReply&) {});
    // The fixture gives no time-out, so this is the default of 30 seconds; the value 12 set below
    // replaces it for a GET log-in as well.
    EXPECT_EQ(http.last().request.timeoutSeconds, 30);
    rest.init({"APPID", "RESTKEY", "http://backend/parse/", 12});
    rest.loginUser(owner, {{"username", "u"}, {"password", "p"}}, [](const RestReply&) {});
    EXPECT_EQ(http.last().request.timeoutSeconds, 12);
}

TEST_F(RestClientTest, TheBodyIsEncodedWhenSent) {
    Json params = {{"version", 40}, {"stageId", 70001}};
    rest.run(owner, "startGame", params, [](const RestReply&) {});
    // Changes the caller's object after the call. The recorded body must still hold the number
    // 70001 and not the text, so later edits cannot leak into a request already made.
    params["stageId"] = "70001";
    EXPECT_EQ(http.last().request.body, R"({"stageId":70001,"version":40})");
}

TEST_F(RestClientTest, LogInCredentialsAreUrlEncoded) {
    rest.loginUser(owner, {{"username", "dev ice/1"}, {"password", "a&b=c+d%"}}, [](const RestReply&) {});
    const HttpRequest& sent = http.last().request;
    EXPECT_EQ(sent.method, "GET");
    // The user name comes first here, although JSON bodies list their keys sorted, with the
    // password first. A slash, a plus and a percent sign in the values are escaped as %2F, %2B and
    // %25.
    EXPECT_EQ(sent.url, "http://backend/parse/login?username=dev%20ice%2F1&password=a%26b%3Dc%2Bd%25");
    EXPECT_TRUE(sent.body.empty());
}

// Follows one token through the client: none at first, set by a log-in, left alone by a sign-up
// and by a failed transfer, and removed by a log-in answer without one or by an explicit clear.
// The steps build on each other, so their order matters.
TEST_F(RestClientTest, SessionTokenComesFromLogInRepliesOnly) {
    rest.run(owner, "getUser", {}, [](const RestReply&) {});
    EXPECT_EQ(http.last().request.headers.count("X-Parse-Session-Token"), 0u);

    logIn(R"({"objectId":"u1","sessionToken":"r:abc"})");
    EXPECT_EQ(rest.sessionToken(), "r:abc");
    rest.run(owner, "getUser", {}, [](const RestReply&) {});
    EXPECT_EQ(http.last().request.headers.at("X-Parse-Session-Token"), "r:abc");

    // A sign-up's token is not kept.
    rest.createUser(owner, {{"username", "u2"}, {"password", "p"}}, [](const RestReply&) {});
    EXPECT_EQ(http.last().request.body, R"({"password":"p","username":"u2"})");
    http.answer(http.last().id, R"({"objectId":"u2","sessionToken":"r:other"})", 201);
    runtime.app().advanceFrames(1);
    // The sign-up was answered with "r:other", yet the token of the earlier log-in stays in use.
    EXPECT_EQ(rest.sessionToken(), "r:abc");

    // A log-in answer without a token clears it; a transport failure leaves it alone.
    logIn(R"({"code":101,"error":"Invalid username/password."})");
    EXPECT_FALSE(rest.sessionToken());
    // Sets a token again after the one above was cleared, so that the failed log-in below has
    // something it could wrongly remove.
    logIn(R"({"sessionToken":"r:new"})");
    rest.loginUser(owner, {{"username", "u"}, {"password", "p"}}, [](const RestReply&) {});
    http.fail(http.last().id);
    runtime.app().advanceFrames(1);
    EXPECT_EQ(rest.sessionToken(), "r:new");

    rest.clearSessionToken();
    EXPECT_FALSE(rest.sessionToken());
}

// Every pass through the start-up configures the client: a token the backend
// may have revoked since must not ride along into the new log-in.
TEST_F(RestClientTest, ConfiguringAgainDropsTheSessionToken) {
    // The token has to be there first, or the check after init() would pass without showing
    // anything.
    logIn(R"({"sessionToken":"r:revoked"})");
    rest.init({"APPID", "RESTKEY", "http://backend/parse/"});
    EXPECT_FALSE(rest.sessionToken());
    rest.loginUser(owner, {{"username", "u"}, {"password", "p"}}, [](const RestReply&) {});
    // Checks the request as well as the getter: the log-in that follows the new configuration must
    // go out without the old token.
    EXPECT_EQ(http.last().request.headers.count("X-Parse-Session-Token"), 0u);
}

TEST_F(RestClientTest, UserUpdateNeedsALogIn) {
    try {
        rest.updateUser(owner, "u1", {{"facebook", nullptr}}, [](const RestReply&) {});
        // Reached only if the call did not throw; it fails the test and leaves it.
        FAIL() << "an update without a session went out";
    } catch (const ScriptError& e) {
        EXPECT_STREQ(e.what(), "User must be logged in first, sessionToken cannot be nil.");
    }
    // The refusal happens in the client itself, before the HTTP layer sees a request.
    EXPECT_TRUE(http.sent.empty());

    logIn(R"({"sessionToken":"r:abc"})");
    rest.updateUser(owner, "u1", {{"facebook", nullptr}}, [](const RestReply&) {});
    EXPECT_EQ(http.last().request.method, "PUT");
    EXPECT_EQ(http.last().request.url, "http://backend/parse/users/u1");
    // A null value is sent as null rather than left out of the body.
    EXPECT_EQ(http.last().request.body, R"({"facebook":null})");
}

TEST_F(RestClientTest, EachRequestGetsExactlyOneReplyRecord) {
    std::vector<RestReply> replies;
    rest.run(owner, "getUser", {}, [&](const RestReply& r) { replies.push_back(r); });
    HttpRequestId id = http.last().id;
    // The request goes through three events: begun, progress and the answer. Only the answer may
    // turn into a reply record, and the second frame stepped below would show a late duplicate.
    http.begin(id);
    http.progress(id, 3);
    http.answer(id, R"({"result":{"gold":5}})");
    runtime.app().advanceFrames(2);
    ASSERT_EQ(replies.size(), 1u);
    EXPECT_EQ(replies[0].requestType, "functions");
    EXPECT_EQ((*replies[0].response)["result"]["gold"], 5);
}

// Sends the same five kinds of request twice, first with an owner that lives until the answer and
// then with one that ends before it. The first round proves that the callbacks work at all, so the
// silence in the second is due to the owner.
TEST_F(RestClientTest, AReplyForAGoneOwnerIsDroppedButALogInStillKeepsItsToken) {
    int heard = 0;
    auto count = [&heard](const RestReply&) { ++heard; };
    // Needed before the list is run: updateUser throws when there is no session token.
    logIn(R"({"sessionToken":"r:abc"})");
    const std::vector<std::function<void(const Owner&)>> asks = {
        [&](const Owner& o) { rest.run(o, "getUser", {}, count); },
        [&](const Owner& o) {
            rest.createUser(o, {{"username", "u"}}, count);
        },
        [&](const Owner& o) {
            rest.updateUser(o, "u1", {{"facebook", nullptr}}, count);
        },
        [&](const Owner& o) {
            rest.loginUser(o, {{"username", "u"}, {"password", "p"}}, count);
        },
        [&](const Owner& o) {
            // Asks the HTTP client directly through its base type, to show that the owner rule
            // holds below the REST client too.
            HttpClient& client = http;
            client.request(o, HttpRequest{}, [&heard](const HttpEvent&) { ++heard; });
        },
    };
    for (const auto& ask : asks) {
        // Lives to the end of this pass, so it is still there when the frame delivers the answer.
        LifeToken living;
        ask(living);
        http.answer(http.last().id, R"({"sessionToken":"r:abc"})");
        runtime.app().advanceFrames(1);
    }
    EXPECT_EQ(heard, static_cast<int>(asks.size()));
    for (const auto& ask : asks) {
        // Held in an optional so that it can be ended between sending the request and answering
        // it.
        std::optional<LifeToken> gone(std::in_place);
        ask(*gone);
        gone.reset();
        http.answer(http.last().id, R"({"sessionToken":"r:late"})");
        runtime.app().advanceFrames(1);
    }
    // Still 5, one for each request of the first round; the second round added nothing.
    EXPECT_EQ(heard, static_cast<int>(asks.size()));
    EXPECT_EQ(rest.sessionToken(), "r:late");  // the client's own state still follows the log-in
}

// Runs readReply() over a table of answers without a client or a network. Each case states the
// expected fields, and its name is printed when a check fails.
TEST(RestReplyTest, ReadsEveryKindOfAnswer) {
    struct Case {
        const char* name;
        HttpEvent event;
        bool networkError;
        long status;
        std::optional<std::string> error;
        std::optional<long> code;
        std::optional<Json> response;
    };
    // Builds an event for a completed transfer, with a status and a body; the transport failure
    // below is made by hand because it has neither.
    auto answer = [](long status, std::string body) {
        HttpEvent e;
        e.status = status;
        e.response = std::move(body);
        return e;
    };
    HttpEvent transport;
    transport.isError = true;
    transport.errorText = "Connection refused";
    // An error body leaves the response empty and fills the error text. A body that is not JSON,
    // such as the 502 page, is no network error but gets a text made from its status. A code of
    // 1e300 does not fit a long and is left out while its error text stays; the text "209" is read
    // as the number 209.
    const Case cases[] = {
        {"result",
         answer(200, R"({"result":[1,"1",null]})"),
         false,
         200,
         {},
         {},
         Json::parse(R"({"result":[1,"1",null]})")},
        {"backend error",
         answer(400, R"({"code":141,"error":"not enough gold"})"),
         false,
         400,
         "not enough gold",
         141,
         {}},
        {"error without code", answer(500, R"({"error":"boom"})"), false, 500, "boom", {}, {}},
        {"not json",
         answer(502, "<html>Bad gateway</html>"),
         false,
         502,
         "unreadable reply from the server (HTTP 502)",
         {},
         {}},
        {"transport", transport, true, 0, {}, {}, {}},
        {"code out of range", answer(400, R"({"code":1e300,"error":"x"})"), false, 400, "x", {}, {}},
        {"code as text", answer(400, R"({"code":"209","error":"x"})"), false, 400, "x", 209, {}},
    };
    for (const Case& c : cases) {
        RestReply r = RestClient::readReply("functions", c.event);
        EXPECT_EQ(r.networkError, c.networkError) << c.name;
        EXPECT_EQ(r.httpStatusCode, c.status) << c.name;
        EXPECT_EQ(r.error, c.error) << c.name;
        EXPECT_EQ(r.code, c.code) << c.name;
        EXPECT_EQ(r.response, c.response) << c.name;
    }
    // The transport's own text goes into a separate field; the table above expects the plain error
    // field to be empty for this case.
    EXPECT_EQ(RestClient::readReply("login", transport).networkErrorText, "Connection refused");
}

TEST(RestClientTime, TimestampsAreUtcIsoText) {
    EXPECT_EQ(RestClient::timestampToISODate(0), "1970-01-01T00:00:00Z");
    // 1700000000 s are 19675 days and 80000 s; the rest is 22 h, 13 min and 20 s, the time of day
    // expected here.
    EXPECT_EQ(RestClient::timestampToISODate(1700000000), "2023-11-14T22:13:20Z");
}

TEST(PercentEncode, KeepsOnlyUnreservedCharacters) {
    EXPECT_EQ(percentEncode("Az09-._~"), "Az09-._~");
    EXPECT_EQ(percentEncode("a b&c=d/e?f+"), "a%20b%26c%3Dd%2Fe%3Ff%2B");
    // One Korean character of three UTF-8 bytes: each byte is escaped by itself, in upper-case
    // hex.
    EXPECT_EQ(percentEncode("\xED\x95\x9C"), "%ED%95%9C");
    // Names are escaped like values, the pairs keep the order given, and an empty value still
    // leaves its name and equals sign.
    EXPECT_EQ(queryString({{"k y", "v&1"}, {"b", ""}}), "k%20y=v%261&b=");
}

}  // namespace
}  // namespace plat

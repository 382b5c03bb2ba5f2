// The REST client and the curl client together against the local backend:
// sign-up, log-in (with a password that needs escaping), a cloud function and
// a backend error.

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <fstream>

#include "platform/net/curl_http_client.h"
#include "platform/net/rest_client.h"
#include "platform/runtime/runtime.h"

namespace plat {
namespace {

// Looks for the settings below OV_SOURCE_DIR, or below the current directory when that is not set.
// A missing file ends in a parse exception. The key may be absent and then becomes an empty
// string; the application id and the endpoint have no such fallback.
RestConfig devserverConfig() {
    const char* source = std::getenv("OV_SOURCE_DIR");
    std::ifstream in(std::string(source ? source : ".") + "/devserver/run/ostravine.settings.json");
    Json settings = Json::parse(in);
    const Json& set = settings["serverSet"]["server"]["prod"];
    return {set["appId"], set.value("apiKey", ""), set["endpoint"]};
}

// Uses the real curl client, so replies depend on a running backend and on real time, unlike the
// tests on the fake.
class RestAgainstDevserver : public ::testing::Test {
protected:
    // Turns a call with a callback into one that returns its reply. The caller's function starts
    // the request; the loop then lets the transfer move and steps a frame, which delivers the
    // reply. After 20 s the test is marked as failed and an empty reply is returned, so that
    // callers need not check for none.
    RestReply wait(std::function<void(RestCallback)> send) {
        std::optional<RestReply> reply;
        send([&](const RestReply& r) { reply = r; });
        const auto give_up = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (!reply && std::chrono::steady_clock::now() < give_up) {
            http.waitForActivity(10);
            runtime.app().advanceFrames(1);
        }
        EXPECT_TRUE(reply) << "no reply within 20 s";
        return reply.value_or(RestReply{});
    }

    TestRuntime runtime;
    CurlHttpClient http{runtime.app()};
    RestClient rest{http};
    LifeToken owner;  // asks for every reply
};

TEST_F(RestAgainstDevserver, SignsUpLogsInAndCallsAFunction) {
    rest.init(devserverConfig());
    // The clock's tick count makes the name new for each run, because the accounts of earlier runs
    // may still exist in the backend.
    const std::string name = "net-test-" + std::to_string(std::chrono::system_clock::now().time_since_epoch().count());
    // The characters & = + % and the space have a meaning in a query, so the log-in below succeeds
    // only if they are escaped properly.
    const Json account = {{"username", name}, {"password", "p&w=1 +x%"}};

    RestReply signUp = wait([&](RestCallback cb) { rest.createUser(owner, account, cb); });
    ASSERT_FALSE(signUp.error) << *signUp.error;
    // Signing up does not open a session; the token appears only after the log-in further down.
    EXPECT_FALSE(rest.sessionToken());

    RestReply wrong = wait([&](RestCallback cb) {
        rest.loginUser(owner, {{"username", name}, {"password", "p"}}, cb);
    });
    EXPECT_TRUE(wrong.error);
    EXPECT_TRUE(wrong.code);

    RestReply logIn = wait([&](RestCallback cb) { rest.loginUser(owner, account, cb); });
    ASSERT_FALSE(logIn.error) << *logIn.error;
    ASSERT_TRUE(rest.sessionToken());

    RestReply version = wait([&](RestCallback cb) { rest.run(owner, "getServerVersion", {{"version", 40}}, cb); });
    ASSERT_FALSE(version.networkError) << version.networkErrorText;
    // Stops the test if there is no response, since the next line dereferences it.
    ASSERT_TRUE(version.response);
    EXPECT_TRUE(version.response->contains("result"));
}

}  // namespace
}  // namespace plat

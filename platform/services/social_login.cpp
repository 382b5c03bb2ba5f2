/*
 * Answers log-in and "me" requests, at once by hand for tests and a frame later for the desktop.
 * The desktop settles the result inside the call and passes it through later_. A development
 * log-in sets loggedIn_, which startRequestMe needs for success.
 */
#include "platform/services/social_login.h"

#include <utility>

namespace plat {

namespace {
constexpr const char* kUnavailable = "Log-in with the social network is not available on this device.";
}

void DesktopSocialLogin::startLogin(const std::vector<std::string>&, SocialLoginCallback done) {
    SocialLoginResult result;
    if (development_) {
        loggedIn_ = true;
        result.ok = true;
        result.accessToken = "development-token";
        result.expiry = 4102444800;  // 2100-01-01: a development session does not run out
    } else {
        result.errorText = kUnavailable;
    }
    later_.run(0, [done = std::move(done), result] {
        if (done) done(result);
    });
}

void DesktopSocialLogin::startRequestMe(GraphCallback done) {
    // Settled now and captured, so a logout before the next frame does not change this answer.
    const bool ok = development_ && loggedIn_;
    Json me = ok ? Json{{"id", "dev-" + deviceId_}, {"name", "Developer"}} : Json(nullptr);
    std::string error = ok ? "" : (development_ ? "Not logged in." : kUnavailable);
    later_.run(0, [done = std::move(done), ok, me, error] {
        if (done) done(ok, me, error);
    });
}

void FakeSocialLogin::answerLogin(const SocialLoginResult& result) {
    // Emptied before the call, so a log-in started from inside the callback stays pending.
    if (auto done = std::exchange(pendingLogin, nullptr)) done(result);
}

void FakeSocialLogin::answerMe(bool ok, const Json& me, const std::string& errorText) {
    if (auto done = std::exchange(pendingMe, nullptr)) done(ok, me, errorText);
}

}  // namespace plat

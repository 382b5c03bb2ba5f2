#pragma once
// The social-network account: log-in with permissions, the Graph request
// "me", log-out. On the desktop log-in fails (next frame) unless the settings
// enable development answers; then it succeeds with a development account.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/app/owner.h"
#include "platform/json/json_util.h"
#include "platform/services/later.h"

namespace plat {

struct SocialLoginResult {
    bool ok = false;
    std::string accessToken;
    std::int64_t expiry = 0;  // epoch seconds
    std::string errorText;
};

using SocialLoginCallback = std::function<void(const SocialLoginResult&)>;
// ok, the "me" record (id, name, email when granted), the error text
using GraphCallback = std::function<void(bool ok, const Json& me, const std::string& errorText)>;

// Answers reach their callback only while the owner that asked lives.
class SocialLoginService {
public:
    virtual ~SocialLoginService() = default;
    void login(const Owner& owner, const std::vector<std::string>& permissions, SocialLoginCallback done) {
        startLogin(permissions, owner.guard(std::move(done)));
    }
    void requestMe(const Owner& owner, GraphCallback done) { startRequestMe(owner.guard(std::move(done))); }
    virtual void logout() = 0;

protected:
    virtual void startLogin(const std::vector<std::string>& permissions, SocialLoginCallback done) = 0;
    virtual void startRequestMe(GraphCallback done) = 0;
};

class DesktopSocialLogin : public SocialLoginService {
public:
    // The development account's id is derived from the device id, so one
    // machine keeps one account across runs.
    DesktopSocialLogin(App& app, bool developmentAnswers, std::string deviceId)
        : later_(app),
          development_(developmentAnswers),
          deviceId_(std::move(deviceId)) {}
    void logout() override { loggedIn_ = false; }

private:
    void startLogin(const std::vector<std::string>& permissions, SocialLoginCallback done) override;
    void startRequestMe(GraphCallback done) override;

    Later later_;
    bool development_;
    std::string deviceId_;
    bool loggedIn_ = false;
};

class FakeSocialLogin : public SocialLoginService {
public:
    void logout() override { ++logouts; }

    // Answer the waiting call now.
    void answerLogin(const SocialLoginResult& result);
    void answerMe(bool ok, const Json& me, const std::string& errorText = "");

    std::vector<std::string> askedPermissions;
    int logouts = 0;
    SocialLoginCallback pendingLogin;
    GraphCallback pendingMe;

private:
    void startLogin(const std::vector<std::string>& permissions, SocialLoginCallback done) override {
        askedPermissions = permissions;
        pendingLogin = std::move(done);
    }
    void startRequestMe(GraphCallback done) override { pendingMe = std::move(done); }
};

}  // namespace plat

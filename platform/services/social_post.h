#pragma once
// Posting to the social network (a status with an image). The sign-in is
// remembered between runs. On the desktop every call fails (next frame)
// unless the settings enable development answers; then sign-in succeeds, is
// remembered in a file of the documents directory, and posts succeed.

#include <functional>
#include <string>
#include <vector>

#include "platform/services/later.h"

namespace plat {

// ok, and the error text when not
using SocialCallback = std::function<void(bool ok, const std::string& errorText)>;

class SocialPostService {
public:
    virtual ~SocialPostService() = default;
    virtual bool isSignedIn() const = 0;
    virtual void signIn(SocialCallback done) = 0;
    virtual void post(const std::string& text, const std::string& imagePath, SocialCallback done) = 0;
    virtual void signOut() = 0;
};

class DesktopSocialPost : public SocialPostService {
public:
    // stateFile: where the development sign-in is remembered.
    DesktopSocialPost(App& app, bool developmentAnswers, std::string stateFile);
    bool isSignedIn() const override { return signedIn_; }
    void signIn(SocialCallback done) override;
    void post(const std::string& text, const std::string& imagePath, SocialCallback done) override;
    void signOut() override;

private:
    void answer(SocialCallback done, bool ok, std::string errorText);
    void remember();

    Later later_;
    bool development_;
    std::string stateFile_;
    bool signedIn_ = false;
};

class FakeSocialPost : public SocialPostService {
public:
    struct Post {
        std::string text, imagePath;
    };
    bool isSignedIn() const override { return signedIn; }
    void signIn(SocialCallback done) override { pendingSignIn = std::move(done); }
    void post(const std::string& text, const std::string& imagePath, SocialCallback done) override {
        posts.push_back({text, imagePath});
        pendingPost = std::move(done);
    }
    void signOut() override { signedIn = false; }

    // Answer the waiting sign-in / post now.
    void answerSignIn(bool ok, const std::string& errorText = "");
    void answerPost(bool ok, const std::string& errorText = "");

    bool signedIn = false;
    std::vector<Post> posts;
    SocialCallback pendingSignIn, pendingPost;
};

}  // namespace plat

#pragma once
// Posting to the social network (a status with an image). The sign-in is
// remembered between runs. On the desktop every call fails (next frame)
// unless the settings enable development answers; then sign-in succeeds, is
// remembered in a file of the documents directory, and posts succeed.
//
// The picture's name comes from a downloaded table, so it is looked up only
// inside the application's own directories (findPostImage), never followed
// out of them.

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/services/later.h"

namespace plat {

// ok, and the error text when not
using SocialCallback = std::function<void(bool ok, const std::string& errorText)>;

// The first of the directories holding the relative path `image`; nothing
// when none does or when the path could leave them.
std::optional<std::string> findPostImage(const std::string& image, const std::vector<std::string>& directories);

class SocialPostService {
public:
    virtual ~SocialPostService() = default;
    // The application's consumer key and secret (settings).
    virtual void init(const std::string& consumerKey, const std::string& consumerSecret) = 0;
    virtual bool isSignedIn() const = 0;
    virtual void signIn(SocialCallback done) = 0;
    virtual void post(const std::string& text, const std::string& imagePath, SocialCallback done) = 0;
    virtual void signOut() = 0;
};

class DesktopSocialPost : public SocialPostService {
public:
    // stateFile: where the development sign-in is remembered; imageDirectories:
    // where pictures are looked up.
    DesktopSocialPost(App& app, bool developmentAnswers, std::string stateFile,
                      std::vector<std::string> imageDirectories);
    void init(const std::string&, const std::string&) override {}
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
    std::vector<std::string> imageDirectories_;
    bool signedIn_ = false;
};

class FakeSocialPost : public SocialPostService {
public:
    struct Post {
        std::string text, imagePath;
    };
    void init(const std::string&, const std::string&) override { initialized = true; }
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

    bool initialized = false;
    bool signedIn = false;
    std::vector<Post> posts;
    SocialCallback pendingSignIn, pendingPost;
};

}  // namespace plat

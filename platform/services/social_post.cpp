#include "platform/services/social_post.h"

#include <filesystem>

#include "platform/storage/json_file.h"

namespace plat {

namespace {
constexpr const char* kUnavailable = "Posting is not available on this device.";
}

DesktopSocialPost::DesktopSocialPost(App& app, bool developmentAnswers, std::string stateFile)
    : later_(app), development_(developmentAnswers), stateFile_(std::move(stateFile)) {
    if (std::optional<Json> saved = readJsonFile(stateFile_)) {
        signedIn_ = development_ && saved->is_object() && saved->value("signedIn", false);
    }
}

void DesktopSocialPost::answer(SocialCallback done, bool ok, std::string errorText) {
    later_.run(0, [done = std::move(done), ok, errorText = std::move(errorText)] {
        if (done) done(ok, errorText);
    });
}

// Only the fact of the development sign-in is kept: there is no secret to store.
void DesktopSocialPost::remember() { writeJsonFile(stateFile_, Json{{"signedIn", signedIn_}}, 0600); }

void DesktopSocialPost::signIn(SocialCallback done) {
    if (!development_) return answer(std::move(done), false, kUnavailable);
    signedIn_ = true;
    remember();
    answer(std::move(done), true, "");
}

void DesktopSocialPost::post(const std::string&, const std::string& imagePath, SocialCallback done) {
    if (!development_) return answer(std::move(done), false, kUnavailable);
    if (!signedIn_) return answer(std::move(done), false, "Not signed in.");
    if (!imagePath.empty() && !std::filesystem::exists(imagePath)) {
        return answer(std::move(done), false, "The image to post is missing.");
    }
    answer(std::move(done), true, "");
}

void DesktopSocialPost::signOut() {
    signedIn_ = false;
    std::error_code ec;
    std::filesystem::remove(stateFile_, ec);
}

void FakeSocialPost::answerSignIn(bool ok, const std::string& errorText) {
    auto done = std::exchange(pendingSignIn, nullptr);
    if (!done) return;
    signedIn = ok;
    done(ok, errorText);
}

void FakeSocialPost::answerPost(bool ok, const std::string& errorText) {
    if (auto done = std::exchange(pendingPost, nullptr)) done(ok, errorText);
}

}  // namespace plat

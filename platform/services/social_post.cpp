/*
 * Simulates posting on the desktop and lets tests answer waiting calls by hand. Desktop calls test
 * development_ first, then the sign-in, then the image, and hand the outcome to answer(), which
 * delays it by a frame. The sign-in lives in signedIn_ and is mirrored in the state file, which
 * the constructor reads back.
 */
#include "platform/services/social_post.h"

#include <filesystem>

#include "platform/storage/file_name.h"
#include "platform/storage/json_file.h"

namespace plat {

namespace {
constexpr const char* kUnavailable = "Posting is not available on this device.";
}

std::optional<std::string> findPostImage(const std::string& image, const std::vector<std::string>& directories) {
    const std::optional<std::string> relative = safeRelativePath(image);
    if (!relative) return std::nullopt;
    for (const std::string& directory : directories) {
        const std::string path = directory + "/" + *relative;
        // With an error code the check does not throw; a path that cannot be examined counts as no
        // match and the next directory is tried.
        std::error_code ec;
        if (std::filesystem::is_regular_file(path, ec)) return path;
    }
    return std::nullopt;
}

DesktopSocialPost::DesktopSocialPost(App& app, bool developmentAnswers, std::string stateFile,
                                     std::vector<std::string> imageDirectories)
    : later_(app),
      development_(developmentAnswers),
      stateFile_(std::move(stateFile)),
      imageDirectories_(std::move(imageDirectories)) {
    if (std::optional<Json> saved = readJsonFile(stateFile_)) {
        // A remembered sign-in counts only while development answers are on; a file left from an
        // earlier run does not sign anyone in otherwise.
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
    // Written before the answer is queued, so the state file has been dealt with by the time the
    // callback runs.
    remember();
    answer(std::move(done), true, "");
}

void DesktopSocialPost::post(const std::string&, const std::string& image, SocialCallback done) {
    if (!development_) return answer(std::move(done), false, kUnavailable);
    if (!signedIn_) return answer(std::move(done), false, "Not signed in.");
    if (!findPostImage(image, imageDirectories_))
        return answer(std::move(done), false, "The image to post is missing.");
    answer(std::move(done), true, "");
}

void DesktopSocialPost::signOut() {
    signedIn_ = false;
    std::error_code ec;
    // The error code keeps a failed removal from throwing; a file that does not exist is no error.
    std::filesystem::remove(stateFile_, ec);
}

void FakeSocialPost::answerSignIn(bool ok, const std::string& errorText) {
    auto done = std::exchange(pendingSignIn, nullptr);
    if (!done) return;
    // Set before the callback runs, so isSignedIn() already agrees with the answer inside it.
    signedIn = ok;
    done(ok, errorText);
}

void FakeSocialPost::answerPost(bool ok, const std::string& errorText) {
    if (auto done = std::exchange(pendingPost, nullptr)) done(ok, errorText);
}

}  // namespace plat

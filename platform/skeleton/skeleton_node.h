#pragma once
// A skeleton on the display list: a group holding one textured mesh per slot
// that shows an attachment (a region is a four-corner mesh), in draw order,
// each tinted by the skeleton's, the slot's and the attachment's colour and
// drawn with the slot's blend. The group's own alpha, blend and filter
// (grey scale, brightness) reach every part.
//
// Time comes from the game: update(seconds) advances the animation, poses
// the skeleton and redraws. Images come from the game too: the resolver
// turns an attachment's image name into a texture region; the node opens no
// file on its own.

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/display/mesh.h"
#include "platform/display/node.h"
#include "platform/skeleton/animation_state.h"

namespace plat {
class ImageSheet;
class Texture;
}  // namespace plat

namespace plat::skel {

struct AttachmentImage {
    std::shared_ptr<Texture> texture;
    double u0 = 0, v0 = 0, u1 = 1, v1 = 1;  // the image's rectangle within the texture
};

// Resolves an image name; throws (ScriptError) when there is none.
using ImageResolver = std::function<AttachmentImage(const std::string& imageName)>;

// Frames of the sheet by name; other names from "<looseFolder><name>.png",
// raising "<path> is not exist!!" when that file cannot be read.
ImageResolver sheetOrFileImages(std::shared_ptr<ImageSheet> sheet, std::string looseFolder);

class SkeletonNode : public Group {
public:
    SkeletonNode(std::shared_ptr<SkeletonData> data, ImageResolver images);

    Skeleton& skeleton() { return skeleton_; }
    AnimationState& state() { return state_; }
    const std::shared_ptr<SkeletonData>& data() const { return skeleton_.data(); }

    // From its start, on the one track. Throws SkeletonError for an unknown name.
    void setAnimation(const std::string& name, bool loop);
    // The current animation again from its start, from the setup pose.
    void restart();
    void setTimeScale(double scale) { state_.setTimeScale(scale); }

    // While paused, update() leaves the pose and the time as they are.
    void pause() { paused_ = true; }
    void resume() { paused_ = false; }
    bool paused() const { return paused_; }

    // Advances the animation, applies it, and redraws.
    void update(double seconds);
    // Redraws the current pose (after changing the skin, tint or flips).
    void refresh();

    // Merges the named skins into one skin "all" (replacing an earlier one),
    // wears it and takes the setup pose. Returns the names the data lacks.
    std::vector<std::string> wearSkins(const std::vector<std::string>& skinNames);

    // The meshes shown, back to front.
    const std::vector<std::shared_ptr<Mesh>>& parts() const { return shown_; }

private:
    std::shared_ptr<Mesh> meshFor(const AttachmentPtr& attachment);
    const AttachmentImage& imageFor(const std::string& name);

    Skeleton skeleton_;
    AnimationState state_;
    ImageResolver images_;
    bool paused_ = false;
    std::map<std::string, AttachmentImage> resolved_;
    std::map<const Attachment*, std::pair<AttachmentPtr, std::shared_ptr<Mesh>>> meshes_;
    std::vector<std::shared_ptr<Mesh>> shown_;
    std::vector<double> worldVertices_;
    // Scratch of refresh(), kept so a warm frame allocates nothing.
    std::vector<std::shared_ptr<Mesh>> order_;
    std::vector<Point> points_;
};

}  // namespace plat::skel

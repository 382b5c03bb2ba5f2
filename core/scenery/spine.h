#pragma once
// Spine: the game's skeletal-animation object. It reads one skeleton file,
// draws its attachments from the game's own sheet (or loose PNG files for
// names the sheet lacks), merges skins into one "all", and runs one
// animation at a time on its own 30 ms timer. Animation speed follows the
// clock times the play scale, not the number of timer runs; a pause span is
// skipped on resume.

#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "platform/app/owner_scope.h"
#include "platform/app/timer.h"
#include "platform/display/node.h"
#include "platform/display/sheet.h"
#include "platform/skeleton/skeleton_node.h"

namespace ov {

class GameContext;

struct SpineOptions {
    std::string jsonFile;  // under the documents directory
    std::string imageSheet;  // under the resource directory
    std::string imageSheetLua;  // "_eng" is added for English
    double scale = 1;
    bool flipX = false, flipY = false;
    std::string optionFolder;  // folder of loose attachment images
    std::optional<std::vector<std::string>> skins;  // merged into "all"
    // Alpha of images made from loose files (their slot's blend and colour
    // still apply when drawn).
    double alpha = 1;
};

struct SpineSequence {
    std::string name;
    bool loop = false;
    std::optional<bool> flip;
};

class Spine {
public:
    static constexpr double kStepMs = 30;

    // The context outlives the skeleton.
    explicit Spine(GameContext& context) : context_(context) {}
    ~Spine();
    Spine(const Spine&) = delete;
    Spine& operator=(const Spine&) = delete;

    void initialize(SpineOptions options);

    // Wears that skin (or keeps the current one) and takes the setup pose.
    void setSkin(const std::optional<std::string>& name);
    // Rebuilds "all" from the named skins; a playing animation restarts.
    void setLook(const std::vector<std::string>& skinNames);
    void setPlayScale(std::optional<double> factor) { playScale_ = factor.value_or(1); }
    // Sets the animation and stands still until play().
    void setSequence(const std::string& name, bool loop, std::optional<bool> flip = std::nullopt);
    void play();
    // Stops updating and forgets the completion callback.
    void stop();
    void pause();
    void resume();
    void setGrayScale(bool on);
    void off();
    void removeAll();

    // Called each time the animation completes (every cycle of a loop).
    void setOnComplete(std::function<void()> callback);
    // Tints every attachment; shows at once, also while standing.
    void setColor(const plat::Color& color);

    const std::shared_ptr<plat::skel::SkeletonNode>& display_obj() const { return node_; }
    plat::skel::Skeleton& skeleton() { return node_->skeleton(); }
    const SpineOptions& options() const { return options_; }
    double playScale() const { return playScale_; }
    bool isPause() const { return isPause_; }
    bool isPlaying() const { return static_cast<bool>(spineTimer_); }
    const std::optional<SpineSequence>& sequenceOptions() const { return sequenceOptions_; }
    const std::shared_ptr<plat::ImageSheet>& sheet() const { return sheet_; }

private:
    void updateStep(std::optional<double> timeSeconds);
    void applyLooseAlpha();
    double nowSeconds() const;

    GameContext& context_;
    SpineOptions options_;
    std::shared_ptr<plat::ImageSheet> sheet_;
    std::shared_ptr<plat::skel::SkeletonNode> node_;
    std::shared_ptr<std::set<const plat::Texture*>> looseTextures_ = std::make_shared<std::set<const plat::Texture*>>();
    plat::TimerHandle spineTimer_;
    plat::OwnerScope scope_;
    std::optional<SpineSequence> sequenceOptions_;
    bool hasPlayListener_ = false;
    double playScale_ = 1;
    double lastTime_ = 0, timePaused_ = 0, timeResumed_ = 0;
    bool isPause_ = false;
};

}  // namespace ov

/*
 * Loads a skeleton and steps its animation by elapsed clock time. initialize builds the node that
 * the other calls use; setSequence then picks an animation and play starts the repeating timer,
 * whose events reach updateStep. lastTime_ is the shared clock mark: play sets it to now, each
 * step advances it, and resume shifts it past the pause. Textures noted while images are resolved
 * decide which parts get the loose-image alpha after each update.
 */
#include "core/scenery/spine.h"

#include "core/console.h"
#include "core/ui/uibase.h"
#include "platform/app/error.h"
#include "platform/display/sheet_library.h"
#include "platform/runtime/runtime.h"
#include "platform/skeleton/skeleton_json.h"

namespace ov {

namespace {

void checkText(const std::string& value) { plat::check(!value.empty(), value + "is not string Type!"); }

// Sheet frames by name; other names become "<folder><name>.png", refused
// unless they are bare names, since they come from the skeleton file.
// The textures of loose images are noted in `loose`.
plat::skel::ImageResolver attachmentImages(std::shared_ptr<plat::ImageSheet> sheet, const std::string& artFolder,
                                           const std::string& folder,
                                           std::shared_ptr<std::set<const plat::Texture*>> loose) {
    auto base = plat::skel::sheetOrFileImages(sheet, artFolder + "/" + folder);
    return [sheet, folder, base, loose](const std::string& name) {
        if (sheet->hasFrame(name)) return base(name);
        plat::check(plat::isBareName(name), folder + name + ".png is not a bare file name");
        // The file is resolved before the set is touched, so a load that throws notes nothing. The
        // raw pointer serves only as an identity to compare with in applyLooseAlpha.
        auto image = base(name);
        loose->insert(image.texture.get());
        return image;
    };
}

}  // namespace

// The timer's callback captures this, so it must not fire after destruction.
Spine::~Spine() { spineTimer_.cancel(); }

double Spine::nowSeconds() const { return context_.app().getTimer() / 1000; }

void Spine::initialize(SpineOptions options) {
    checkText(options.jsonFile);
    checkText(options.imageSheet);
    checkText(options.imageSheetLua);
    plat::check(plat::isSafeRelativePath(options.jsonFile), options.jsonFile + " is not a relative path");
    options_ = std::move(options);
    sheet_ = loadSheet(context_, options_.imageSheetLua + languageSuffix(context_.gateway()), options_.imageSheet);
    const std::string path = context_.runtime().device().documentsDirectory() + "/" + options_.jsonFile;
    auto data = plat::skel::loadSkeletonFile(path, options_.scale);
    // The resolver shares looseTextures_ with this object, so textures it notes later are seen
    // here too.
    node_ = std::make_shared<plat::skel::SkeletonNode>(
        data, attachmentImages(sheet_, context_.resourceDirectory(), options_.optionFolder, looseTextures_));
    node_->skeleton().setFlipX(options_.flipX);
    node_->skeleton().setFlipY(options_.flipY);
    if (options_.skins) {
        auto missing = node_->wearSkins(*options_.skins);
        plat::check(missing.empty(),
                    "skin " + (missing.empty() ? "" : missing.front()) + " is not in " + options_.jsonFile);
    }
}

void Spine::setSkin(const std::optional<std::string>& name) {
    if (name) node_->skeleton().setSkin(*name);
    node_->skeleton().setToSetupPose();
}

void Spine::setLook(const std::vector<std::string>& skinNames) {
    // A missing skin is only logged here, whereas initialize refuses it.
    for (const auto& missing : node_->wearSkins(skinNames)) {
        consolePrint(options_.jsonFile + " " + missing + " skin is not Exitst!");
    }
    lastTime_ = nowSeconds();
    if (sequenceOptions_) {
        // A copy, because setSequence overwrites sequenceOptions_ while still using its name
        // argument by reference.
        SpineSequence again = *sequenceOptions_;
        setSequence(again.name, again.loop, again.flip);
        play();
    }
}

void Spine::setSequence(const std::string& name, bool loop, std::optional<bool> flip) {
    sequenceOptions_ = SpineSequence{name, loop, flip};
    node_->setAnimation(name, loop);
    spineTimer_.cancel();
    // With the handle emptied, the next play() creates a new timer instead of returning early.
    spineTimer_ = {};
    if (flip) node_->skeleton().setFlipX(*flip);
}

void Spine::updateStep(std::optional<double> timeSeconds) {
    // Without a time the elapsed span is 0, so the current pose is applied without advancing. With
    // lastTime_ 2.00, an event at 2.03 and a play scale of 2, the animation advances 0.06 s.
    const double t = timeSeconds.value_or(lastTime_);
    const double elapsed = (t - lastTime_) * playScale_;
    lastTime_ = t;
    node_->update(elapsed);
    applyLooseAlpha();
}

void Spine::applyLooseAlpha() {
    if (looseTextures_->empty()) return;
    for (const auto& part : node_->parts()) {
        if (looseTextures_->count(part->texture().get())) part->setAlpha(options_.alpha);
    }
}

void Spine::play() {
    hasPlayListener_ = true;
    node_->skeleton().setToSetupPose();
    // Starting from now keeps the time spent standing still out of the first step.
    lastTime_ = nowSeconds();
    updateStep(std::nullopt);
    // A play() while the timer runs resets pose and clock mark but keeps that timer, so steps
    // never double up.
    if (spineTimer_) return;
    // The object outlives its timer: removeAll and stop cancel it.
    spineTimer_ = context_.app().performWithDelay(
        scope_, kStepMs, [this](const plat::TimerEvent& event) { updateStep(event.time / 1000); }, 0);
    // A play() during a pause shows the pose but holds its timer until resume().
    if (isPause_) spineTimer_.pause();
}

void Spine::stop() {
    spineTimer_.cancel();
    spineTimer_ = {};
    node_->state().onComplete = nullptr;
}

void Spine::pause() {
    if (isPause_) return;
    isPause_ = true;
    spineTimer_.pause();
    timePaused_ = nowSeconds();
}

void Spine::resume() {
    if (!isPause_) return;
    isPause_ = false;
    timeResumed_ = nowSeconds();
    // Moves the mark by the length of the pause, keeping the part of a step already elapsed. Last
    // step at 10.00, paused at 10.02, resumed at 15.02: the mark becomes 15.00, so an event at
    // 15.03 counts 0.03 s.
    lastTime_ += timeResumed_ - timePaused_;
    spineTimer_.resume();
    if (hasPlayListener_) updateStep(std::nullopt);
}

void Spine::setGrayScale(bool on) {
    for (const auto& part : node_->parts()) {
        if (on) part->setFilter(plat::FilterKind::Grayscale, 1);
        else part->clearFilter();
    }
}

void Spine::off() { node_->setVisible(false); }

void Spine::removeAll() {
    spineTimer_.cancel();
    spineTimer_ = {};
    // The node is null when initialize has not got as far as building it.
    if (node_) node_->removeSelf();
}

void Spine::setOnComplete(std::function<void()> callback) {
    // An empty function is cleared rather than wrapped, since calling it on completion would
    // throw.
    if (!callback) {
        node_->state().onComplete = nullptr;
        return;
    }
    node_->state().onComplete = [callback = std::move(callback)](int) { callback(); };
}

void Spine::setColor(const plat::Color& color) {
    node_->skeleton().setColor(color);
    node_->refresh();
    applyLooseAlpha();
}

}  // namespace ov

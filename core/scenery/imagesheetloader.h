#pragma once
// The sprite-sheet variant of the actor image wrapper: an animated sprite of
// the wrapper's own sheet behind the same interface as a skeleton image.

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/scenery/spineloader.h"
#include "platform/display/sprite.h"

namespace ov {

struct ImageSheetOptions {
    double scale = 1;
    std::string imageSheet, imageSheetLua;
    std::vector<plat::SpriteSequence> sequence;  // loopCount 1 plays once, 0 loops
    std::optional<plat::BlendMode> blendMode;
    std::optional<double> alpha;
};

class imagesheetloader : public SpineLoader {
public:
    static constexpr double kEndDelayMs = 100;

    using SpineLoader::SpineLoader;

    void load(const ImageSheetOptions& options);

    std::shared_ptr<plat::DisplayObject> getObj() const override { return sprite_; }
    void setRandomFrame() override;
    // Runs once, 100 ms after the current sequence next ends; a later call
    // replaces it, also while it waits out its 100 ms.
    void setFuncOnEnd(std::function<void()> onEnd) override;
    void setSequence(const ImageSequenceOptions& options) override;
    void play() override;
    void pause() override;
    void resume() override;
    // Stopping a sprite pauses it; the look and grey scale apply to the sprite.
    void stop() override;
    void setLook(const std::vector<std::string>&) override {}
    void setGrayScale(bool on) override;
    bool getIsPlaying() const override;
    void removeAll() override;

    const std::shared_ptr<plat::Sprite>& sprite() const { return sprite_; }

protected:
    void applyGrey(double level) override;

private:
    void sequenceEnded();

    std::shared_ptr<plat::Sprite> sprite_;
    std::function<void()> onEnd_;
};

}  // namespace ov

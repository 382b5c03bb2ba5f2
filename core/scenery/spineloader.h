#pragma once
// SpineLoader: the actor image wrapper, one interface whatever the art is.
// This class wraps a skeleton (Spine); imagesheetloader wraps an animated
// sprite. Besides the art a wrapper carries followers (display objects that
// move with it) and grey scale; its parts hold the colour effects
// (`effects()`), the sensor body (`body()`) and the link to the position
// updater (`mover()`).

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/scenery/actorimage.h"
#include "core/scenery/imageparts/imagebody.h"
#include "core/scenery/imageparts/imageeffects.h"
#include "core/scenery/imageparts/imagemover.h"
#include "core/scenery/playscenebase.h"
#include "core/scenery/positionupdater.h"
#include "core/scenery/spine.h"
#include "platform/app/tween.h"

namespace ov {

struct ImageSequenceOptions {
    std::string name;
    bool loop = false;
    std::optional<bool> flip;
    std::optional<double> playScale;
};

class SpineLoader : public playscenebase {
public:
    explicit SpineLoader(GameContext& context) : playscenebase(context) {}
    ~SpineLoader() override;

    // The skeleton variant: `scale` overrides the one in the options.
    void load(double scale, SpineOptions spineOptions);

    plat::Point getPosition() const;
    void setPosition(std::optional<double> x, std::optional<double> y);
    void translate(double dx, double dy);
    void setMoveWith(const std::shared_ptr<plat::DisplayObject>& follower, bool moveY);
    void removeMoveWith(const plat::DisplayObject& follower);
    double getWidth() const;
    double getHeight() const;
    void setAlpha(double alpha);
    void hide() override;
    void show() override;
    void off() override;
    virtual std::shared_ptr<plat::DisplayObject> getObj() const { return wrapped_; }
    // A wrapper's display_obj is what it wraps: the skeleton's group, or the
    // sprite (not the empty group the base builds for a sheet image).
    std::shared_ptr<plat::DisplayObject> display_obj() const { return wrapped_; }
    plat::TweenHandle transitionTo(plat::TweenParams params);
    plat::TweenHandle transitionFrom(plat::TweenParams params);

    virtual void setSequence(const ImageSequenceOptions& options);
    virtual void play();
    // Skeleton: called at every completion until replaced or stopped.
    virtual void setFuncOnEnd(std::function<void()> onEnd);
    virtual bool getIsPlaying() const { return false; }
    virtual void setRandomFrame() {}
    void pause() override;
    void resume() override;
    void stop() override;
    virtual void setLook(const std::vector<std::string>& skinNames);
    virtual void setGrayScale(bool on);

    ImageEffects& effects() { return effects_; }
    ImageBody& body() { return body_; }
    const ImageBody& body() const { return body_; }
    ImageMover& mover() { return mover_; }
    const ImageMover& mover() const { return mover_; }

    void removeAll() override;

    const std::shared_ptr<ActorImage>& obj() const { return obj_; }
    Spine* spine() const { return spine_.get(); }
    double scale() const { return scale_; }

protected:
    friend class ImageEffects;
    // The fade's grey on the art.
    virtual void applyGrey(double level);
    void wrap(std::shared_ptr<plat::DisplayObject> node, const std::string& name);
    void cancelEffects();

    double scale_ = 1;
    std::shared_ptr<plat::DisplayObject> wrapped_;
    std::shared_ptr<ActorImage> obj_;

private:
    std::unique_ptr<Spine> spine_;
    ImageEffects effects_{*this};
    ImageBody body_{*this};
    ImageMover mover_{*this};
};

}  // namespace ov
